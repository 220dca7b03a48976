#pragma once
// The placeholder sounds: MP3 encoding of synthesised samples (Debian's lame).

#include <string>

#include "Synth.h"

namespace assets {

// MP3 bytes of mono 44.1 kHz samples at `kbps` constant bit rate, with a LAME info frame (so
// players that honour it play the sound gaplessly and know its length) and no ID3 tag.
std::string encodeMp3(const Samples& samples, int kbps);

// The samples behind each sound of the pack, by file name; empty for an unknown name.
Samples soundSamples(const std::string& name);

}  // namespace assets
