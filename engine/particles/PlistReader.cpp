#include "engine/particles/PlistReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#define RAPIDXML_NO_EXCEPTIONS
#include <rapidxml.hpp>

namespace {

// rapidxml reports a parse error by calling this handler, which must not return. The parse runs
// inside parseDocument, whose frame holds the jump target; rapidxml's own frames between the two
// hold only plain pointers, so jumping over them skips no destructor.
thread_local std::jmp_buf* parseErrorJump = nullptr;
thread_local const char* parseErrorWhat = nullptr;
thread_local const char* parseErrorWhere = nullptr;

}  // namespace

void rapidxml::parse_error_handler(const char* what, void* where) {
    parseErrorWhat = what;
    parseErrorWhere = static_cast<const char*>(where);
    std::longjmp(*parseErrorJump, 1);
}

namespace engine {

namespace {

constexpr int kParseFlags = rapidxml::parse_validate_closing_tags;

// Kept out of line and free of objects with destructors, so that the jump lands cleanly.
bool parseDocument(rapidxml::xml_document<char>& document, char* text) {
    std::jmp_buf jump;
    parseErrorJump = &jump;
    if (setjmp(jump) != 0) {
        parseErrorJump = nullptr;
        return false;
    }
    document.parse<kParseFlags>(text);
    parseErrorJump = nullptr;
    return true;
}

std::string trimmed(const char* text, std::size_t size) {
    std::size_t begin = 0, end = size;
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text + begin, end - begin);
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// rapidxml recurses once per nested element, so a file of 100,000 nested <dict>s overflows the
// stack. A property list of particle parameters nests three deep (plist, dict, value); this many
// levels are refused before the parser runs.
constexpr int kDeepestNesting = 32;

// True if no element in `text` lies deeper than kDeepestNesting. A scan without recursion that
// skips comments, CDATA, declarations and quoted attribute values; it only needs to count opening
// and closing tags well enough for well-formed files (the parser judges the rest).
bool nestingWithinLimit(const std::string& text) {
    int depth = 0;
    std::size_t at = 0;
    auto skipPast = [&](const char* end) {
        std::size_t found = text.find(end, at);
        at = found == std::string::npos ? text.size() : found + std::strlen(end);
    };
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
            skipPast(">");
        } else if (text.compare(at, 2, "</") == 0) {
            --depth;
            skipPast(">");
        } else {
            // An opening tag: to its '>' outside quotes; "/>" closes it at once.
            char quote = 0;
            std::size_t i = at + 1;
            for (; i < text.size(); ++i) {
                char c = text[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            bool selfClosing = i < text.size() && i > at && text[i - 1] == '/';
            if (!selfClosing && ++depth > kDeepestNesting) return false;
            at = i;
        }
    }
    return true;
}

int lineOf(const char* start, const char* where) {
    if (!where || where < start) return 0;
    return 1 + int(std::count(start, where, '\n'));
}

}  // namespace

bool readPlistDict(std::string text, PlistDict& dict, std::string& fault) {
    dict.clear();
    if (!nestingWithinLimit(text)) {
        fault = "elements nested more than " + std::to_string(kDeepestNesting) + " deep";
        return false;
    }
    // rapidxml parses in place and needs the terminating zero; newlines survive the parse, so
    // the buffer still tells the line of a fault.
    std::string buffer = std::move(text);
    buffer.push_back('\0');
    char* start = buffer.data();

    rapidxml::xml_document<char> document;
    if (!parseDocument(document, start)) {
        int line = lineOf(start, parseErrorWhere);
        fault = "XML error";
        if (line > 0) fault += " at line " + std::to_string(line);
        fault += std::string(": ") + (parseErrorWhat ? parseErrorWhat : "malformed");
        return false;
    }

    // Exporters write <plist><dict>; a bare <dict> at the top is accepted as well.
    rapidxml::xml_node<char>* root = document.first_node();
    while (root && root->type() != rapidxml::node_element) root = root->next_sibling();
    rapidxml::xml_node<char>* top = nullptr;
    if (root && std::string(root->name(), root->name_size()) == "dict") {
        top = root;
    } else if (root && std::string(root->name(), root->name_size()) == "plist") {
        top = root->first_node("dict");
    }
    if (!top) {
        fault = "no <dict> element";
        return false;
    }

    std::string key;
    bool haveKey = false;
    for (rapidxml::xml_node<char>* node = top->first_node(); node; node = node->next_sibling()) {
        if (node->type() != rapidxml::node_element) continue;
        std::string name(node->name(), node->name_size());
        if (name == "key") {
            key = lowerCased(trimmed(node->value(), node->value_size()));
            haveKey = true;
            continue;
        }
        if (!haveKey) continue;
        haveKey = false;
        if (name == "dict" || name == "array") continue;
        dict[key] = PlistValue{name, trimmed(node->value(), node->value_size())};
    }
    return true;
}

bool plistNumber(const PlistValue& value, double& number) {
    if (value.type == "true") {
        number = 1.0;
        return true;
    }
    if (value.type == "false") {
        number = 0.0;
        return true;
    }
    if (value.text.empty()) return false;
    const char* begin = value.text.c_str();
    char* end = nullptr;
    double parsed = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(parsed)) return false;
    number = parsed;
    return true;
}

}  // namespace engine
