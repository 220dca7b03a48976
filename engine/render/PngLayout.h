#pragma once
// A PNG file's chunk layout checked before the decoder sees it: every chunk lies within the
// bytes, the header comes first, there is image data and an end. stb_image trusts a chunk's
// length (a corrupt one made it reserve 2 GB) and hands an empty IDAT chunk's null pointer to
// memcpy; both are refused or mended here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// True if `size` bytes at `data` are laid out as a PNG; `fault` otherwise ("PNG chunk of 9 bytes
// runs past the end of the file", "PNG cut short: no end chunk"...). `withoutEmptyData` gets a
// copy without zero-length IDAT chunks when the file has any (it stays empty otherwise): the
// picture is the same, the decoder is safe.
bool checkPngLayout(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& withoutEmptyData,
                    std::string& fault);

}  // namespace engine
