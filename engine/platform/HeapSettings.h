#pragma once
// The process heap, set for a GL driver that keeps textures in memory it takes from malloc (Mesa's
// software rasteriser; a desktop driver's staging copies). The driver allocates a texture's
// storage on the thread that makes it (the main thread) and clears it, and memory fresh from the
// system costs a page fault per 4 KB page there: a 1024x768 picture's texture took 2-2.5 ms on
// llvmpipe here, against 0.05-0.3 ms in memory the process already held. So, on glibc:
//   - blocks up to 32 MB (a texture's storage, a decoded picture: 0.1-12 MB) come from the heap
//     instead of a mapping of their own, which the system takes back at each free;
//   - the heap keeps what is freed (it gives back only what lies free at its top past 256 MB),
//     so that a released texture's or a decoded picture's memory makes the next texture without
//     a fault, and it grows 32 MB more than it needs at a time (pages not yet touched take no
//     memory), so that the main thread seldom waits to grow it;
//   - the picture loader's workers touch, ahead of the uploads, the memory the queued pictures'
//     textures will take (PictureLoaderSettings::warmMemoryAhead, which boot() turns on here).
// The resident memory then stays near its highest instead of falling between screens; it does not
// grow with the switches (bench_switch --switches 500). Elsewhere (bionic, Emscripten) nothing is
// changed.

namespace engine::platform {

// Sets the heap as above: true where it did (glibc), false elsewhere. Any thread, any time; again
// is the same.
bool keepHeapForTextures();

}  // namespace engine::platform
