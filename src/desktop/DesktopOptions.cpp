/*
 * Reads the command line from left to right through shell::readLaunchOption and stops at the first
 * argument that fails.
 */
#include "src/desktop/DesktopOptions.h"

namespace desktop {

bool parseDesktopOptions(const std::vector<std::string>& arguments, shell::LaunchOptions& options,
                         std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        switch (shell::readLaunchOption(arguments, i, options, error)) {
            case shell::OptionRead::Taken:
                break;
            // The reader was handed error itself, so text is composed here just for an unknown
            // option.
            case shell::OptionRead::Bad:
                return false;
            case shell::OptionRead::NotOurs:
                error = "unknown option " + arguments[i];
                return false;
        }
    }
    return true;
}

}  // namespace desktop
