#pragma once
// The top-level dictionary of an XML property list (the format of particle designer files), read
// with rapidxml. Only scalar values are kept (real, integer, string, data, date, true, false);
// nested dictionaries and arrays are skipped. Keys are kept lower-cased, because exporters
// disagree on the case of some names ("FinishParticleSizeVariance").
//
// rapidxml is used without exceptions (the web build has none): its error handler, defined once
// in PlistReader.cpp, jumps back to readPlistDict. No other file may define that handler.

#include <map>
#include <string>

namespace engine {

struct PlistValue {
    std::string type;  // the element's name: "real", "integer", "string", "true", "false", ...
    std::string text;  // its text, whitespace trimmed; empty for <true/>, <false/> and empty values
};

using PlistDict = std::map<std::string, PlistValue>;  // lower-cased key -> value

// Parses `text` (the whole file) into `dict`. False, with a short reason in `fault` ("XML error
// at line 3: expected >", "no <dict> element"), when the text is not a well-formed property list.
bool readPlistDict(std::string text, PlistDict& dict, std::string& fault);

// Reads a number leniently, as exporters write them: "12", "12.5", "-1", "1e3", a leading "+",
// <true/> as 1 and <false/> as 0. False for empty or non-numeric text (the caller keeps its
// default).
bool plistNumber(const PlistValue& value, double& number);

}  // namespace engine
