/*
 * Turns a command line into a scenario run and an exit status. Options, script and output folder
 * are all settled before the game boots, so a malformed line on the last row of a script still
 * stops the run before anything is tapped. The commands then run in script order on one stage,
 * sharing the coordinate mode that `coords` sets. The first command that fails ends the run; files
 * written before it stay.
 */
#include "tools/run/Runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "src/shell/Picture.h"
#include "tools/run/Dump.h"
#include "tools/run/GameStage.h"
#include "tools/run/Script.h"

namespace runner {

namespace {
bool parseScale(const std::string& text, float& scale) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot read, so "2x" leaves `end` at the x and is
    // refused. Empty text needs its own test, since there `end` already points at the terminator.
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return false;
    // Both ends are checked before `scale` is written: 4 passes, 0 and 4.5 do not, and a refused
    // value leaves the old scale in place.
    if (!(value > 0.0) || value > double(RunOptions::kMaxScale)) return false;
    scale = float(value);
    return true;
}
}  // namespace

bool parseArguments(const std::vector<std::string>& arguments, RunOptions& options, std::string& error) {
    // The loop steps one word a turn and relies on the helpers to move `i` past an option's value;
    // otherwise the 2 of "--scale 2" would come round as an unknown option.
    for (size_t i = 0; i < arguments.size(); ++i) {
        shell::OptionRead read = shell::readLaunchOption(arguments, i, options, error);
        if (read == shell::OptionRead::Bad) return false;
        if (read == shell::OptionRead::Taken) continue;
        const std::string& option = arguments[i];
        if (option == "--scale") {
            std::string value;
            if (!shell::optionValue(arguments, i, value, error)) return false;
            if (!parseScale(value, options.scale)) {
                error = "--scale wants a number above 0 and at most 4, not " + value;
                return false;
            }
            continue;
        }
        if (option != "--script" && option != "--out") {
            error = "unknown option " + option;
            return false;
        }
        if (!shell::optionValue(arguments, i, option == "--script" ? options.script : options.out, error))
            return false;
    }
    // Tested after the last word, so the options may come in any order.
    if (options.script.empty() || options.out.empty()) {
        error = "--script FILE and --out DIR are required";
        return false;
    }
    return true;
}

namespace {

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The flush pushes buffered bytes out, so a failed write shows here. A file that did not open
    // has already failed the stream, so this one result covers opening, writing and flushing.
    return bool(file.flush());
}

engine::Vec2 pointOf(const GameStage& stage, bool design, float x, float y) {
    return design ? stage.stage().design(x, y) : engine::Vec2(x, y);
}

// Carries out one command; false (with a message) when its output cannot be written.
bool carryOut(GameStage& game, const Command& command, bool& design, const std::string& out) {
    engine::testing::Stage& stage = game.stage();
    // The indexing below is unchecked and rests on parseLine, which stores two numbers for a
    // touch, four for a drag and one for a wait. A new command kind must keep to such a count.
    const std::vector<float>& n = command.numbers;
    switch (command.kind) {
        case Command::Kind::Coords:
            // `design` is the caller's variable, so the choice holds for the commands after this
            // one until another `coords`.
            design = command.design;
            break;
        case Command::Kind::Tap:
            stage.tap(pointOf(game, design, n[0], n[1]));
            break;
        case Command::Kind::Down:
            stage.down(command.id, pointOf(game, design, n[0], n[1]));
            // One frame after each event keeps events apart: down, move and up on three lines span
            // three frames.
            stage.step();
            break;
        case Command::Kind::Move:
            stage.move(command.id, pointOf(game, design, n[0], n[1]));
            stage.step();
            break;
        case Command::Kind::Up:
            stage.up(command.id, pointOf(game, design, n[0], n[1]));
            stage.step();
            break;
        case Command::Kind::Cancel:
            stage.cancel(command.id, pointOf(game, design, n[0], n[1]));
            stage.step();
            break;
        case Command::Kind::Drag:
            stage.drag(pointOf(game, design, n[0], n[1]), pointOf(game, design, n[2], n[3]), command.steps);
            break;
        case Command::Kind::Wait:
            stage.advance(double(n[0]));
            break;
        case Command::Kind::Background:
            stage.background();
            break;
        case Command::Kind::Foreground:
            stage.foreground();
            break;
        case Command::Kind::Dump: {
            std::string path = out + "/" + command.name + ".json";
            if (!dump::writeJson(path, makeDump(game))) {
                std::fprintf(stderr, "lagunella-run: line %d: cannot write %s\n", command.line, path.c_str());
                return false;
            }
            break;
        }
        case Command::Kind::Shot: {
            std::string path = out + "/" + command.name + ".png";
            if (!game.shot(path)) {
                std::fprintf(stderr, "lagunella-run: line %d: cannot write %s\n", command.line, path.c_str());
                return false;
            }
            break;
        }
        case Command::Kind::Picture: {
            // The picture comes back through the recording bridge, not from this call, whose
            // result only tells whether the screen takes one. The bytes are read from the bridge
            // after one more frame.
            if (!shell::savePicture()) {
                std::fprintf(stderr, "lagunella-run: line %d: the %s screen takes no picture\n", command.line,
                             game.screenName().c_str());
                return false;
            }
            stage.step();
            std::string path = out + "/" + command.name + ".png";
            if (!writeBytes(path, game.bridge().lastPicture())) {
                std::fprintf(stderr, "lagunella-run: line %d: cannot write %s\n", command.line, path.c_str());
                return false;
            }
            break;
        }
    }
    return true;
}

}  // namespace

int runScenario(const RunOptions& options) {
    std::string refusal;
    // Options can reach this function without parseArguments, so the launch options are checked
    // here, ahead of any work.
    if (!shell::checkLaunchOptions(options, refusal)) {
        std::fprintf(stderr, "lagunella-run: %s\n", refusal.c_str());
        return 2;
    }
    Script script = loadScript(options.script);
    if (!script.ok()) {
        std::fprintf(stderr, "lagunella-run: %s: %s\n", options.script.c_str(), script.error.c_str());
        // A malformed line sets `refused` and gives 2; a missing file only sets the error and
        // gives 1.
        return script.refused ? 2 : 1;
    }
    std::error_code ignored;
    std::filesystem::create_directories(options.out, ignored);
    // The error code above is not looked at because this test decides: a folder that was already
    // there is fine, a plain file of that name is not.
    if (!std::filesystem::is_directory(options.out)) {
        std::fprintf(stderr, "lagunella-run: cannot make the output folder %s\n", options.out.c_str());
        return 1;
    }

    GameStageOptions stageOptions;
    stageOptions.visibleSize = options.size;
    stageOptions.assets = options.assets;
    // hasShot() counts `picture` commands too, so a script of taps and dumps alone runs without
    // GL.
    stageOptions.graphics = script.hasShot();  // GL only when a frame must be drawn
    stageOptions.contentScale = options.scale;
    GameStage game(stageOptions);
    // The view can be tested only now, because the constructor above has already booted the game.
    if (stageOptions.graphics && !engine::Director::instance().glView()) {
        std::fprintf(stderr, "lagunella-run: --size %.0fx%.0f: this GL cannot make a screen that large\n",
                     double(options.size.width), double(options.size.height));
        return 2;
    }
    bool design = false;
    for (const Command& command : script.commands) {
        // Returning from here destroys `game`, so the stage is torn down and the bridge replaced
        // after a failure as well.
        if (!carryOut(game, command, design, options.out)) return 1;
    }
    return 0;
}

int runCommandLine(const std::vector<std::string>& arguments) {
    RunOptions options;
    std::string error;
    if (!parseArguments(arguments, options, error)) {
        std::fprintf(stderr,
                     "lagunella-run: %s\nusage: lagunella-run [--size WxH] [--scale N] [--assets DIR] "
                     "--script FILE --out DIR\n",
                     error.c_str());
        return 2;
    }
    return runScenario(options);
}

}  // namespace runner
