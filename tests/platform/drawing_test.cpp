// Drawing primitives on the 8-bit surface: half-open edges, clipping at every border,
// bitmap puts, transparency and snapshots.
#include "platform/bitmap.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int W = 8;
constexpr int H = 6;
constexpr uint8_t INK = 7;

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        displaySurface.backgroundColour = 0;
        displaySurface.resize(W, H);
        setColour(INK);
    }
    // True where the surface holds the given colour inside [l, r) x [t, b) and
    // background elsewhere.
    static bool onlyRectPainted(int l, int t, int r, int b, uint8_t colour = INK) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool in = x >= l && x < r && y >= t && y < b;
                if (displaySurface.at(x, y) != (in ? colour : 0)) return false;
            }
        return true;
    }
    static int count(uint8_t colour) {
        int n = 0;
        for (uint8_t p : displaySurface.pixels) n += p == colour;
        return n;
    }
};

struct RectCase {
    int l, t, r, b;     // what is asked for
    int el, et, er, eb; // what must be painted
};

TEST_F(Drawing, FillRectangleIsHalfOpenAndClippedAtEveryBorder) {
    const RectCase cases[] = {
        {1, 1, 3, 4, 1, 1, 3, 4},           // inside: right and bottom edges excluded
        {-5, 2, 2, 3, 0, 2, 2, 3},          // off the left
        {6, 2, 50, 3, 6, 2, 8, 3},          // off the right
        {1, -9, 2, 2, 1, 0, 2, 2},          // off the top
        {1, 5, 2, 99, 1, 5, 2, 6},          // off the bottom
        {-100, -100, 100, 100, 0, 0, W, H}, // all borders
        {3, 3, 3, 5, 0, 0, 0, 0},           // empty width
        {4, 4, 2, 2, 0, 0, 0, 0},           // reversed: nothing
        {W, 0, W + 4, H, 0, 0, 0, 0},       // wholly right of the surface
        {0, -4, W, 0, 0, 0, 0, 0},          // wholly above
    };
    for (const RectCase& c : cases) {
        SetUp();
        fillRectangle(c.l, c.t, c.r, c.b);
        EXPECT_TRUE(onlyRectPainted(c.el, c.et, c.er, c.eb))
            << "fillRectangle(" << c.l << ", " << c.t << ", " << c.r << ", " << c.b << ")";
    }
}

TEST_F(Drawing, SpanExcludesItsRightEndAndClips) {
    const RectCase cases[] = {
        // as spans: t is the row, l..r the columns
        {2, 3, 5, 0, 2, 3, 5, 4}, {-3, 0, 2, 0, 0, 0, 2, 1}, {6, 5, 20, 0, 6, 5, 8, 6},
        {3, 0, 3, 0, 0, 0, 0, 0}, {0, -1, W, 0, 0, 0, 0, 0}, {0, H, W, 0, 0, 0, 0, 0},
    };
    for (const RectCase& c : cases) {
        SetUp();
        drawSpan(c.t, c.l, c.r);
        EXPECT_TRUE(onlyRectPainted(c.el, c.et, c.er, c.eb))
            << "drawSpan(" << c.t << ", " << c.l << ", " << c.r << ")";
    }
}

TEST_F(Drawing, PutPixelPaintsCornersAndIgnoresOutside) {
    putPixel(0, 0);
    putPixel(W - 1, H - 1);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {W, 0}, {0, H}, {-100000, 5}, {3, 100000}})
        putPixel(x, y);
    EXPECT_EQ(displaySurface.at(0, 0), INK);
    EXPECT_EQ(displaySurface.at(W - 1, H - 1), INK);
    EXPECT_EQ(count(INK), 2);
}

TEST_F(Drawing, ClearScreenFillsWithTheBackgroundColour) {
    fillRectangle(0, 0, 3, 3);
    setBackgroundColour(9);
    clearScreen();
    EXPECT_EQ(count(9), W * H);
}

TEST_F(Drawing, LineDrawsBothEndsAndClipsFarEnds) {
    drawLine(1, 1, 6, 1);
    EXPECT_TRUE(onlyRectPainted(1, 1, 7, 2));
    SetUp();
    drawLine(2, 0, 2, 5);
    EXPECT_TRUE(onlyRectPainted(2, 0, 3, 6));
    SetUp();
    drawLine(0, 0, 5, 5); // diagonal: one pixel per row
    EXPECT_EQ(count(INK), 6);
    EXPECT_EQ(displaySurface.at(5, 5), INK);
    SetUp();
    // A line with ends a billion pixels away costs one screen's width and paints the row.
    drawLine(-1000000000, 3, 1000000000, 3);
    EXPECT_TRUE(onlyRectPainted(0, 3, W, 4));
    SetUp();
    drawLine(-50, -50, -10, -1); // wholly outside
    EXPECT_EQ(count(INK), 0);
}

Bitmap makeBitmap(int w, int h) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.pixels[static_cast<size_t>(y) * w + x] = uint8_t(10 + y * w + x);
    return b;
}

TEST_F(Drawing, PutBitmapClipsAtEveryBorderAndKeepsPixelPositions) {
    const Bitmap b = makeBitmap(3, 2);
    const std::pair<int, int> places[] = {{0, 0}, {-2, 0},  {6, 1}, {2, -1},
                                          {5, 5}, {-3, -2}, {W, H}};
    for (auto [px, py] : places) {
        SetUp();
        putBitmap(px, py, &b);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int bx = x - px, by = y - py;
                const bool in = bx >= 0 && by >= 0 && bx < 3 && by < 2;
                ASSERT_EQ(displaySurface.at(x, y), in ? b.at(bx, by) : 0)
                    << "bitmap at (" << px << ", " << py << "), pixel (" << x << ", " << y << ")";
            }
    }
}

TEST_F(Drawing, PutBitmapSectionTakesTheHalfOpenSectionOnly) {
    const Bitmap b = makeBitmap(4, 4);
    putBitmapSection(1, 1, 3, 4, 5, 0, &b); // 2 x 3 section to (5, 0)
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool in = x >= 5 && x < 7 && y < 3;
            ASSERT_EQ(displaySurface.at(x, y), in ? b.at(x - 5 + 1, y + 1) : 0) << x << "," << y;
        }
    SetUp();
    putBitmapSection(-2, -2, 10, 10, 0, 0, &b); // a section beyond the bitmap is cut to it
    EXPECT_EQ(displaySurface.at(2, 2), b.at(0, 0));
    EXPECT_EQ(displaySurface.at(5, 5), b.at(3, 3));
    EXPECT_EQ(displaySurface.at(1, 1), 0);
    EXPECT_EQ(displaySurface.at(6, 5), 0);
}

TEST_F(Drawing, TransparentPutSkipsTheTransparentIndexAndClips) {
    Bitmap b = makeBitmap(3, 3);
    b.pixels[4] = 255; // the centre
    b.pixels[0] = 255;
    fillRectangle(0, 0, W, H); // everything INK
    putBitmapTransparent(-1, 4, &b, 255);
    // Row 0 of the bitmap lands on y 4, column 1 on x 0.
    EXPECT_EQ(displaySurface.at(0, 4), b.at(1, 0));
    EXPECT_EQ(displaySurface.at(0, 5), INK); // bitmap centre (1, 1) is transparent
    EXPECT_EQ(displaySurface.at(1, 5), b.at(2, 1));
    EXPECT_EQ(displaySurface.at(2, 4), INK); // right of the bitmap
}

TEST_F(Drawing, SnapshotCopiesTheHalfOpenAreaClippedToTheSurface) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) displaySurface.row(y)[x] = uint8_t(y * W + x);
    const BitmapHandle snap = snapshotScreenArea(2, 1, 5, 3);
    ASSERT_EQ(snap->width, 3);
    ASSERT_EQ(snap->height, 2);
    EXPECT_EQ(snap->at(0, 0), 1 * W + 2);
    EXPECT_EQ(snap->at(2, 1), 2 * W + 4);
    const BitmapHandle clipped = snapshotScreenArea(-4, -4, W + 4, H + 4);
    EXPECT_EQ(clipped->width, W);
    EXPECT_EQ(clipped->height, H);
    EXPECT_EQ(clipped->pixels, displaySurface.pixels);
    // The snapshot keeps its content when the surface changes, and puts back exactly.
    fillRectangle(0, 0, W, H);
    putBitmap(2, 1, snap.get());
    EXPECT_EQ(displaySurface.at(2, 1), 1 * W + 2);
    EXPECT_EQ(displaySurface.at(4, 2), 2 * W + 4);
    EXPECT_EQ(displaySurface.at(5, 2), INK);
    EXPECT_EQ(snapshotScreenArea(3, 3, 3, 5)->width, 0);
}

} // namespace
