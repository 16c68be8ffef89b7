#include "platform/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

bool writeIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const PaletteEntry* palette) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels), width, height, 8, width, SDL_PIXELFORMAT_INDEX8);
    if (surface == nullptr) return false;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {palette[i].red, palette[i].green, palette[i].blue, 255};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
    const bool ok = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
