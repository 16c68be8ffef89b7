// One DejaVu face through FreeType at a pixel size, closed with its library when it
// goes out of scope.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

class GlyphFace {
  public:
    GlyphFace(const std::string& fontFile, int pixelSize) {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error("cannot open " + fontFile);
        }
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    }
    ~GlyphFace() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    FT_Face operator->() const { return face_; }
    FT_Face get() const { return face_; }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};
