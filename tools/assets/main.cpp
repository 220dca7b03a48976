// lagunella-assets: the placeholder asset pack's generator, checker, contact sheet and composites.
//
//   lagunella-assets generate OUTDIR [--threads N]
//   lagunella-assets check DIR
//   lagunella-assets contact-sheet PACKDIR OUT.png
//   lagunella-assets composite PACKDIR doll|makeup|spa OUT.png [GIRL [ITEM]]
//
// Every command also takes --manifest FILE (default: the manifest.txt next to these sources).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Checker.h"
#include "Composite.h"
#include "ContactSheet.h"
#include "Manifest.h"
#include "Pack.h"
#include "Paint.h"

namespace {

// Returns 2 for a wrong command line, so callers can tell it from the 1 that run gives when the
// work itself fails.
int usage() {
    std::fprintf(stderr,
                 "usage: lagunella-assets generate OUTDIR [--threads N]\n"
                 "       lagunella-assets check DIR\n"
                 "       lagunella-assets contact-sheet PACKDIR OUT.png\n"
                 "       lagunella-assets composite PACKDIR doll|makeup|spa OUT.png [GIRL [ITEM]]\n"
                 "options: --manifest FILE (default %s)\n",
                 LAGUNELLA_ASSETS_MANIFEST);
    return 2;
}

// Accepts a whole decimal number from `low` to `high` and leaves `value` untouched otherwise, so
// defaults survive. Text such as "12x" fails because parsing stops before the end. Empty text
// needs its own test, since there the end is reached at once.
bool parseNumber(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high) return false;
    value = int(parsed);
    return true;
}

int run(int argc, char** argv) {
    std::vector<std::string> args;
    std::string manifestPath = LAGUNELLA_ASSETS_MANIFEST;
    // Stays 0 unless --threads is given; the option itself accepts only 1 to 256, so 0 tells
    // generatePack that no count was chosen.
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Options may stand anywhere on the line, and the last one given wins. The bound check
        // keeps ++i inside argv; an option without a value is kept as a plain argument.
        if ((arg == "--manifest" || arg == "--threads") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--manifest")
                manifestPath = value;
            else if (!parseNumber(value, 1, 256, threads))
                return usage();
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) return usage();
    const std::string& command = args[0];

    std::vector<assets::ManifestEntry> manifest;
    std::string error;
    // The manifest is read before the command is looked at, so an unreadable one ends every
    // command with status 1, even composite, which makes no use of the entries.
    if (!assets::readManifest(manifestPath, manifest, error)) {
        std::fprintf(stderr, "lagunella-assets: %s\n", error.c_str());
        return 1;
    }

    if (command == "generate" && args.size() == 2) {
        if (!assets::generatePack(manifest, args[1], unsigned(threads), error)) {
            std::fprintf(stderr, "lagunella-assets: %s\n", error.c_str());
            return 1;
        }
        std::printf("lagunella-assets: wrote %zu files to %s\n", manifest.size(), args[1].c_str());
        return 0;
    }
    if (command == "check" && args.size() == 2) {
        std::vector<std::string> problems = assets::checkPack(manifest, args[1]);
        // Problems go to standard output, as they are the result of the check rather than a
        // failure of the tool.
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        if (!problems.empty()) {
            std::printf("%zu of %zu files have problems\n", problems.size(), manifest.size());
            return 1;
        }
        std::printf("all %zu files are present and readable\n", manifest.size());
        return 0;
    }
    if (command == "contact-sheet" && args.size() == 3) {
        if (!assets::writeContactSheet(manifest, args[1], args[2], error)) {
            std::fprintf(stderr, "lagunella-assets: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // Four arguments are the command, PACKDIR, the picture kind and OUT.png; GIRL and ITEM are
    // optional and default to 1. ITEM can only follow GIRL, because position alone tells them
    // apart.
    if (command == "composite" && args.size() >= 4 && args.size() <= 6) {
        int girl = 1, item = 1;
        if (args.size() >= 5 && !parseNumber(args[4], 1, 4, girl)) return usage();
        if (args.size() == 6 && !parseNumber(args[5], 1, 12, item)) return usage();
        if (!assets::writeComposite(args[1], args[2], girl, item, args[3], error)) {
            std::fprintf(stderr, "lagunella-assets: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    int status = run(argc, argv);
    // Runs after success and failure alike, because run reports errors by returning. Calling exit
    // inside run would skip this release.
    assets::releaseFonts();
    return status;
}
