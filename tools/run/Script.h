#pragma once
// The scenario script of lagunella-run: one command a line, "#" starts a comment, numbers may have
// decimals and must be finite as floats; a byte order mark is skipped, a NUL byte is a malformed
// line. Parsing is separate from running so that a malformed line stops the run before it
// starts, with a message naming the line.
//
//   coords design | coords screen        how later coordinates are read (screen points by default)
//   tap X Y                              touch 0 down and up, one frame apart, then one more frame
//   down|move|up|cancel ID X Y           one touch event, then one frame (ID from 0 to 1023)
//   drag X1 Y1 X2 Y2 STEPS               touch 0 down, STEPS moves (1 to 100000), up; a frame after each
//   wait SECONDS                         the clock advances by whole frames
//   background | foreground              the application's lifecycle moments
//   dump NAME | shot NAME                OUT/NAME.json | OUT/NAME.png
//   picture NAME                         a grown-up's "Save this picture": OUT/NAME.png is the
//                                        picture the shown screen hands to the bridge

#include <string>
#include <vector>

namespace runner {

struct Command {
    enum class Kind {
        Coords,
        Tap,
        Down,
        Move,
        Up,
        Cancel,
        Drag,
        Wait,
        Background,
        Foreground,
        Dump,
        Shot,
        Picture
    };
    Kind kind = Kind::Wait;
    int line = 0;                // 1-based line in the script
    bool design = false;         // Coords: design points from now on
    int id = 0;                  // Down, Move, Up, Cancel
    std::vector<float> numbers;  // the coordinates (Tap 2, touch events 2, Drag 4), Wait's seconds
    int steps = 0;               // Drag
    std::string name;            // Dump, Shot, Picture: the output's base name
};

struct Script {
    std::vector<Command> commands;
    std::string error;     // empty when the whole script parsed; else "line N: ..." or about the file
    bool refused = false;  // the script itself is unusable (a malformed line, not a file, too large)
    bool ok() const { return error.empty(); }
    bool hasShot() const;  // some command needs drawing (a shot or a picture)
};

Script parseScript(const std::string& text);
// Reads and parses a file; an unreadable file is an error naming it. A file that is not a regular
// file (a folder, a device) or is larger than 16 MiB is refused unread.
Script loadScript(const std::string& path);

}  // namespace runner
