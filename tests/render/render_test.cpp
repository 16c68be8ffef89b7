// The renderer: degree tables, ray casting, wall columns, the sky, the order of
// objects, the model loader and the model renderer's edge walk and fills.
#include "game/render/minimap.h"
#include "game/render/model.h"
#include "game/render/model_renderer.h"
#include "game/render/objects_in_view.h"
#include "game/render/raycaster.h"
#include "game/render/sky.h"
#include "game/render/whole_part.h"
#include "support/game_fixture.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <string>

namespace {

class View : public GameFixture {};

TEST_F(View, TablesAndConstants) {
    EXPECT_NE(cosTable[90], 0.0f);
    EXPECT_LT(std::fabs(cosTable[90]), 1e-7f);
    EXPECT_NE(sinTable[180], 0.0f);
    EXPECT_FLOAT_EQ(cosTable[360], 1.0f);
    EXPECT_EQ(headingToTableAngle(359), 89);
    for (auto [w, scale] : {std::pair{640, 200.0f}, {800, 250.0f}, {320, 100.0f}}) {
        initViewConstants(w, 480);
        EXPECT_FLOAT_EQ(viewConstants.wallScale, scale) << w;
    }
    initViewConstants(640, 480);
    EXPECT_FLOAT_EQ(viewConstants.rayStep, 2.0f / 480);
}

TEST_F(View, CentreRayHitsTheWallRowAndDrawsItsColumn) {
    for (int x = 0; x < 35; ++x) world.grid.walls[x][5] = 1;
    world.playerX = world.playerY = 2.5f;
    world.viewAngle = 0;
    float slope = 0;
    // A ray straight along +y is cast along the axis.
    RayQuadrant q = rayQuadrant(0.0f, 1.0f, &slope);
    EXPECT_EQ(q, AXIS_PLUS_Y);
    RayHit hit = castRay(slope, q);
    EXPECT_FLOAT_EQ(hit.hitY, 5.0f);
    EXPECT_FLOAT_EQ(hit.hitX, 2.5f);
    // A ray slightly right of the axis: quadrant 1, same wall row.
    q = rayQuadrant(0.001f, 1.0f, &slope);
    EXPECT_EQ(q, QUADRANT_PLUS_X_PLUS_Y);
    hit = castRay(slope, q);
    EXPECT_FLOAT_EQ(hit.hitY, 5.0f);
    EXPECT_NEAR(hit.texCoord, 0.5025f, 1e-3);
    // The whole pass: centre column spans rows 160..320 (E = 80).
    Bitmap texture;
    texture.width = texture.height = 128;
    texture.pixels.assign(128 * 128, 77);
    world.wallTexture = &texture;
    castWalls();
    const int x = world.viewLeft + 240;
    EXPECT_EQ(displaySurface.at(x, 159), 0);
    EXPECT_EQ(displaySurface.at(x, 160), 77);
    EXPECT_EQ(displaySurface.at(x, 320), 77);
    EXPECT_EQ(displaySurface.at(x, 321), 0);
    EXPECT_EQ(displaySurface.at(world.viewLeft, 240), 0); // the view's first column gets no wall
}

// A wall the player touches (standing on its face: the start corner, a border row) is
// drawn in every column whose ray meets it, as the nearest wall the view can show, never
// left out as sky and floor (a distance of 0 or -0 gave no height).
TEST_F(View, AWallThePlayerTouchesIsDrawnInEveryColumn) {
    Bitmap texture;
    texture.width = texture.height = 128;
    texture.pixels.assign(128 * 128, 77);
    world.wallTexture = &texture;
    const struct {
        float x, y;
        int heading;
        bool rowWall; // the wall on the row y = 1, else on the column x = 1
    } cases[] = {
        {2.0f, 3.69999647f, 90, false}, // against the column on the left, facing it
        {2.0f, 2.0f, 90, false},        // the start corner, facing -x
        {2.0f, 2.0f, 180, true},        // the start corner, facing -y
        {5.0f, 2.0f, 180, true},        // on the border row's face, facing it
        {5.3f, 2.0f, 270, true},        // along the row, facing +x: the wall on the right
        {2.0f, 6.0f, 0, false},         // along the column, facing +y: the wall on the left
    };
    for (const auto& c : cases) {
        world.grid = {};
        for (int k = 0; k < 35; ++k) {
            for (int b : {0, 34}) world.grid.walls[k][b] = world.grid.walls[b][k] = 1;
            if (c.rowWall)
                world.grid.walls[k][1] = 1;
            else
                world.grid.walls[1][k] = 1;
        }
        world.playerX = c.x;
        world.playerY = c.y;
        world.viewAngle = c.heading;
        clearScreen();
        castWalls();
        // Every column of the view (x up to the surface's last) holds wall above and below
        // the horizon: far walls a few rows, the touched wall the whole height.
        int missing = 0;
        for (int x = world.viewLeft + 1; x < world.screenWidth; ++x)
            for (int row : {world.halfHeight - 1, world.halfHeight + 1})
                if (displaySurface.at(x, row) != 77) ++missing;
        EXPECT_EQ(missing, 0) << "(" << c.x << ", " << c.y << ") heading " << c.heading;
    }
    // Facing the touched wall, it fills the view from top to bottom.
    world.playerX = 2.0f;
    world.playerY = 3.69999647f;
    world.viewAngle = 90;
    clearScreen();
    castWalls();
    for (int row : {1, world.halfHeight - 200, world.halfHeight + 200, world.screenHeight - 1})
        EXPECT_EQ(displaySurface.at(world.viewLeft + 240, row), 77) << row;
}

TEST_F(View, RaysStopAtTheGridEdgeAndCornersCountAsHorizontal) {
    world.playerX = world.playerY = 2.5f; // no walls at all
    float slope = 0;
    for (auto [rx, ry] :
         {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {0.3f, 0.7f}, {-0.9f, -0.2f}}) {
        const RayQuadrant q = rayQuadrant(rx, ry, &slope);
        const RayHit hit = castRay(slope, q);
        EXPECT_TRUE(hit.hitX >= -1.0f && hit.hitX <= 36.0f && hit.hitY >= -1.0f &&
                    hit.hitY <= 36.0f)
            << rx << "," << ry;
    }
    // Through the exact corner (3, 3) from (2.5, 2.5): the horizontal line is taken,
    // whose texture coordinate there is frac(3.0) = 0 (the vertical one would give 1).
    world.grid.walls[3][3] = 1;
    const RayQuadrant q = rayQuadrant(1.0f, 1.0f, &slope);
    const RayHit hit = castRay(slope, q);
    EXPECT_FLOAT_EQ(hit.hitY, 3.0f);
    EXPECT_FLOAT_EQ(hit.hitX, 3.0f);
    EXPECT_FLOAT_EQ(hit.texCoord, 0.0f);
}

TEST_F(View, WallColumnCloserThanTheScreen) {
    Bitmap texture;
    texture.width = texture.height = 128;
    texture.pixels.resize(128 * 128);
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) texture.pixels[r * 128 + c] = uint8_t(r);
    drawWallColumn(0.0f, -100, 580, 300, texture.pixels.data());
    const float step = 127.0f / 680.0f;
    EXPECT_EQ(displaySurface.at(300, 0), 0); // row 0 is never drawn
    EXPECT_EQ(displaySurface.at(300, 1), static_cast<int>(100 * step));
    EXPECT_EQ(displaySurface.at(300, 479), static_cast<int>(100 * step + 478 * step));
}

// From (2.5, 2.5) looking along +y, a letter in cell (2, 6): its near edge, 3.5 cells
// ahead, spans 0.5 cells to each side, which the rays (2/480 apart per column) cross in
// about 0.1429 / (2 / 480) = 34 columns to each side of the centre. A letter behind the
// wall row y = 10 is seen by no column.
TEST_F(View, ObjectColumnsCountTheColumnsThatSawThem) {
    for (int x = 0; x < 35; ++x) world.grid.walls[x][10] = 1;
    world.playerX = world.playerY = 2.5f;
    world.viewAngle = 0;
    world.objectCount = 2;
    world.objects[1] = {1, 2.5f, 6.5f, 0, 'o', 1, 'A'};
    world.objects[2] = {2, 2.5f, 12.5f, 0, 'o', 1, 'B'};
    registerObject(1);
    registerObject(2);
    resetObjectColumns();
    castWalls();
    const ObjectColumns seen = objectColumns[1];
    ASSERT_NE(seen.first, -1);
    EXPECT_NEAR(seen.last - seen.first + 1, 69, 2);
    EXPECT_NEAR((seen.first + seen.last) / 2.0, world.viewLeft + 240, 1.0);
    EXPECT_EQ(objectColumns[2].first, -1);
}

// The browser build reads texture rows from a float's bits; each must be the conversion's.
TEST(WholePart, FromBitsEqualsTheConversion) {
    auto fromPattern = [](uint32_t bits) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    // Counted, with the first value that differs named (one line for a fault that
    // would differ at millions of values).
    long differing = 0;
    float first = 0.0f;
    auto check = [&](float v) {
        const int whole = static_cast<int>(v);
        if (wholePartFromBits(v) != whole || wholePart(v) != whole) {
            if (differing++ == 0) first = v;
        }
    };
    // Every float of the texture's last octave [64, 128), where a row ends at every
    // whole number.
    for (uint32_t bits = 0x42800000u; bits < 0x43000000u; ++bits) check(fromPattern(bits));
    // Around each whole number and half up to 2^22, and a spread of all floats below it.
    for (float k = 0.0f; k <= 4194304.0f; k = k < 256.0f ? k + 0.5f : k * 2.0f)
        for (float v : {k, std::nextafter(k, 0.0f), std::nextafter(k, 1e9f)}) check(v);
    for (uint32_t bits = 0; bits < 0x4A800000u; bits += 997) check(fromPattern(bits));
    for (float v : {0.0f, -0.0f, 1e-45f, 0.49999997f, 0.5f, 127.99999f}) check(v);
    // The steps as the wall pass adds them, for columns of 1 to 1000 rows.
    for (int rows = 1; rows <= 1000; ++rows) {
        const float step = 127.0f / static_cast<float>(rows);
        float v = 0.0f;
        for (int y = 0; y < rows; ++y, v += step) check(v);
    }
    EXPECT_EQ(differing, 0) << "first at " << std::setprecision(9) << first << ": "
                            << wholePartFromBits(first) << " instead of "
                            << static_cast<int>(first);
}

TEST_F(View, SkyWindowFollowsTheHeading) {
    const std::pair<int, int> cases[] = {{0, 958}, {180, 958}, {179, 0}, {359, 0}, {90, 476}};
    for (auto [heading, column] : cases) EXPECT_EQ(skySourceColumn(heading), column) << heading;
}

TEST_F(View, DrawListFarthestFirstEqualKeysInOrderEatenLettersLast) {
    world.playerX = world.playerY = 10.5f;
    addObject('o', 1, 12.5f, 10.5f); // 4
    addObject('o', 2, 10.5f, 15.5f); // 25
    addObject('o', 3, 8.5f, 10.5f);  // 4
    addObject('o', 4, 10.5f, 11.5f); // eaten
    world.objects[4].active = 0;
    for (int n = 1; n <= 4; ++n) objectColumns[n] = {world.viewLeft + n, world.viewLeft + n};
    DrawListEntry list[MAX_OBJECTS];
    ASSERT_EQ(buildDrawList(list), 4);
    EXPECT_EQ(list[0].objectNumber, 2);
    EXPECT_EQ(list[1].objectNumber, 1);
    EXPECT_EQ(list[2].objectNumber, 3);
    EXPECT_EQ(list[3].objectNumber, 4);
    EXPECT_FLOAT_EQ(list[3].drawKey, -1.0f);
}

TEST_F(View, ViewConeSkipsObjectsFarToTheSide) {
    world.playerX = world.playerY = 10.5f;
    world.viewAngle = 0;             // looking along +y
    addObject('o', 1, 10.5f, 14.5f); // straight ahead
    addObject('o', 1, 14.5f, 10.6f); // right beside
    addObject('o', 1, 10.5f, 10.5f); // at the eye
    EXPECT_TRUE(insideViewCone(1));
    EXPECT_FALSE(insideViewCone(2));
    EXPECT_FALSE(insideViewCone(3));
}

TEST_F(View, MinimapCellsForSize20) {
    world.levelSize = 20;
    world.grid.walls[0][0] = 1;
    world.grid.walls[20][20] = 1;
    drawMinimapBase();
    EXPECT_EQ(displaySurface.at(5, 30 + 20 * 7), MAP_WALL_COLOUR); // cell (0, 0) at the bottom left
    EXPECT_EQ(displaySurface.at(5 + 20 * 7 + 6, 30),
              MAP_WALL_COLOUR);                      // cell (20, 20) at the top right
    EXPECT_EQ(displaySurface.at(5 + 21 * 7, 30), 0); // the map ends at x 151
}

class Models : public GameFixture {};

std::string letterFile(const std::string& vertices, const std::string& polygons,
                       const std::string& groups, const std::string& normals,
                       const std::string& nodes) {
    return "a\nb\nc\n" + vertices + ";\nh\n" + polygons + ";\nh\n" + groups + ";\nh\n" + normals +
           ";\nh\n" + nodes + ";\n";
}

const std::string QUAD_VERTICES = "10,20,40\n0,0,0\n10,0,0\n10,0,10\n0,0,10\n";

TEST_F(Models, LoadsScaledVerticesColoursAndNodes) {
    const std::string text = letterFile(QUAD_VERTICES, "2,3,4,5 #12\n", "1\n", "0,-1,0\n",
                                        "root p 1 fronttree 0 backtree 0 frontlist 0 backlist 0\n");
    ASSERT_TRUE(loadModelText(text, "a.bsp", 1));
    EXPECT_FLOAT_EQ(models[1].vertices[1].x, 0.05f);
    EXPECT_FLOAT_EQ(models[1].vertices[1].z, 0.2f);
    EXPECT_EQ(models[1].polygons[1].cornerCount, 4);
    EXPECT_EQ(models[1].polygons[1].colour, 12);
    EXPECT_FLOAT_EQ(models[1].polygons[1].normal[1], -1.0f);
    EXPECT_EQ(models[1].nodes[1].polygon, 1);
    ASSERT_TRUE(loadModelText(text, "monst.bsp", 0));
    EXPECT_FLOAT_EQ(models[0].vertices[1].x, 0.1f);
}

TEST_F(Models, ShadedSlotTakesAnyCornerCountAndVertexNormals) {
    const std::string text =
        letterFile(QUAD_VERTICES, "2,3,4\n2,4,5\n", "1\n2\n", "0,-2,0\n0,0,2\n",
                   "n polygon 1 fronttree 2 backtree 0 frontlist 0 backlist 0\n"
                   "n polygon 2 fronttree 0 backtree 0 frontlist 0 backlist 0\n");
    ASSERT_TRUE(loadModelText(text, "tmp4.bsp", SHADED_SLOT));
    const Model& m = models[SHADED_SLOT];
    EXPECT_EQ(m.polygons[1].cornerCount, 3);
    EXPECT_EQ(m.vertices[3].userCount, 1);
    EXPECT_EQ(m.vertices[2].userCount, 2);
    EXPECT_FLOAT_EQ(m.vertices[2].normal[1], -1.0f); // average of (0,-2,0) and (0,0,2)
    EXPECT_FLOAT_EQ(m.vertices[2].normal[2], 1.0f);
    EXPECT_FLOAT_EQ(m.vertices[2].normalInvLength, 1.0f / std::sqrt(2.0f));
    EXPECT_EQ(m.vertices[1].userCount, 0); // no polygon uses it
    EXPECT_FLOAT_EQ(m.vertices[1].normal[0], 0.0f);
}

TEST_F(Models, KeywordsAndGroupsFollowTheirRules) {
    std::string groups;
    for (int i = 1; i <= 25; ++i) groups += (i > 1 ? "," : "") + std::to_string(i <= 2 ? i : 1);
    const std::string text =
        letterFile(QUAD_VERTICES, "2,3,4,5 #1\n2,3,4,5 #2\n", groups + "\n", "1,0,0\n",
                   "x polygon 1 frontTREE 2 backtrees 0 fxxxxl 0 bxxxl 0\n"
                   "x p 2 zzz 0 yyy 0 www 0 vvv 0\n");
    ASSERT_TRUE(loadModelText(text, "k.bsp", 2));
    EXPECT_EQ(models[2].nodes[1].frontTree, 0); // 6th letter 'T', not 't'
    EXPECT_FLOAT_EQ(models[2].polygons[2].normal[0], 1.0f);
}

// Files of other tools: node lines that name only some links (the rest are 0), and the
// colour -1, which is drawn with palette index 0.
TEST_F(Models, ShortNodeLinesAndColourMinusOneAreAccepted) {
    const std::string text = letterFile(QUAD_VERTICES, "2,3,4,5 #-1\n2,3,4,5 #3\n", "1,2\n",
                                        "0,-1,0\n", "root p 1 fronttree 2\nleaf p 2\n");
    ASSERT_TRUE(loadModelText(text, "short.bsp", 4));
    EXPECT_EQ(models[4].polygons[1].colour, -1);
    EXPECT_EQ(models[4].nodes[1].frontTree, 2);
    EXPECT_EQ(models[4].nodes[1].backTree, 0);
    EXPECT_EQ(models[4].nodes[2].polygon, 2);
    EXPECT_EQ(models[4].nodes[2].frontList, 0);
}

TEST_F(Models, BrokenFilesAreRefusedAndTheSlotStaysEmpty) {
    const std::string node = "n polygon 1 fronttree 0 backtree 0 frontlist 0 backlist 0\n";
    std::string manyVertices;
    for (int i = 0; i < 750; ++i) manyVertices += "1,1,1\n";
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {letterFile("1,2\n" + QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n", node),
         "b.bsp:4: a vertex needs three"},
        {letterFile(QUAD_VERTICES, "2,3,4,9 #1\n", "1\n", "1,0,0\n", node),
         "corner 9 is no vertex"},
        {letterFile(QUAD_VERTICES, "2,3,4 #1\n", "1\n", "1,0,0\n", node),
         "four corners and a colour"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "7\n", "1,0,0\n", node),
         "group names polygon 7"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n1,0,0\n", node), "do not match"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n",
                    "n polygon 1 fronttree 1 backtree 0 frontlist 0 backlist 0\n"),
         "twice"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n",
                    "n polygon 1 fronttree 5 backtree 0 frontlist 0 backlist 0\n"),
         "links to node 5"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n",
                    "n polygon 3 fronttree 0 backtree 0 frontlist 0 backlist 0\n"),
         "names polygon 3"},
        {letterFile(manyVertices, "", "", "", ""), "more than 749 vertices"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n",
                    "n polygon 1 fronttree 0 backtree 0 frontlist 1 backlist 0\n"),
         "never ends"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n", "n polygon 1 fronttree\n"),
         "keyword-number pairs"},
        {letterFile(QUAD_VERTICES, "2,3,4,5 #-2\n", "1\n", "1,0,0\n", node), "colour outside"},
        {"", "nothing would be drawn"},                      // an empty file
        {"header\nonly\nthree\n", "nothing would be drawn"}, // a header alone
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(loadModelText(c.text, "b.bsp", 3)) << c.problem;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        EXPECT_EQ(models[3].nodeCount, 0);
    }
    // A last section that ends with the file is accepted.
    std::string open = letterFile(QUAD_VERTICES, "2,3,4,5 #1\n", "1\n", "1,0,0\n", node);
    open.resize(open.size() - 2);
    EXPECT_TRUE(loadModelText(open, "open.bsp", 3));
}

TEST_F(Models, EdgeWalkRecordsRowsAndNeverRowZero) {
    for (EdgeRow& e : edgeTable) e.x1 = e.x2 = 0;
    walkEdge(300, 100, 300, 140, 1, 2); // vertical
    for (int y = 100; y <= 140; ++y) EXPECT_EQ(edgeTable[y].x1, 300) << y;
    EXPECT_EQ(edgeTable[99].x1, 0);
    EXPECT_EQ(edgeTable[141].x1, 0);
    for (EdgeRow& e : edgeTable) e.x1 = e.x2 = 0;
    walkEdge(200, 10, 210, 20, 1, 2); // slope exactly 1: x-major, one point per x
    EXPECT_EQ(edgeTable[10].x1, 200);
    EXPECT_EQ(edgeTable[20].x1, 210);
    for (EdgeRow& e : edgeTable) e.x1 = e.x2 = 0;
    walkEdge(250, -30, 260, 5, 1, 2); // reaches above the top
    EXPECT_EQ(edgeTable[0].x1, 0);
    EXPECT_NE(edgeTable[1].x1, 0);
}

TEST_F(Models, FlatFillClampsToTheClipColumns) {
    models[5].nodeCount = 1;
    models[5].nodes[1].polygon = 1;
    models[5].polygons[1].colour = 12;
    modelPose.modelSlot = 5;
    modelPose.clipLeft = 400;
    modelPose.clipRight = 500;
    for (EdgeRow& e : edgeTable) e.x1 = e.x2 = 0;
    edgeTable[50].x1 = 300; // wholly left of clipLeft
    edgeTable[50].x2 = 350;
    edgeTable[60].x1 = 450; // reaches past clipRight
    edgeTable[60].x2 = 600;
    edgeTable[70].x1 = 550; // a tip: one pixel, limited by the view only
    fillFlat(1);
    EXPECT_EQ(displaySurface.at(300, 50), 0);
    EXPECT_EQ(displaySurface.at(400, 50), 0); // collapsed onto 400: an empty span
    EXPECT_EQ(displaySurface.at(450, 60), 13);
    EXPECT_EQ(displaySurface.at(499, 60), 13);
    EXPECT_EQ(displaySurface.at(500, 60), 0);
    EXPECT_EQ(displaySurface.at(550, 70), 13);
}

// Worked by hand: colour = 20 - trunc(clamp(-10 * intensity, -10, 10)).
TEST_F(Models, ShadedColoursSpanTenToThirty) {
    const std::pair<float, int> cases[] = {{1.0f, 30},   {-1.0f, 10}, {0.55f, 25}, {0.0f, 20},
                                           {-0.55f, 15}, {0.05f, 20}, {0.19f, 21}, {-0.19f, 19},
                                           {3.0f, 30},   {-7.5f, 10}};
    for (auto [intensity, colour] : cases) EXPECT_EQ(shadedColour(intensity), colour) << intensity;
}

TEST_F(Models, PolygonsAtOrBehindTheEyeAreSkipped) {
    const std::string text =
        letterFile(QUAD_VERTICES, "2,3,4,5 #12\n", "1\n", "0,-1,0\n",
                   "n polygon 1 fronttree 0 backtree 0 frontlist 0 backlist 0\n");
    ASSERT_TRUE(loadModelText(text, "a.bsp", 1));
    world.playerX = world.playerY = 10.5f;
    modelPose = {1, 10.5f, 10.5f,          EYE_HEIGHT,           10.5f, 10.5f, 0.0f,
                 0, 360,   world.viewLeft, world.screenWidth - 1};
    drawModel(); // the model stands on the eye: nothing may be drawn or overrun
    for (uint8_t p : displaySurface.pixels) ASSERT_EQ(p, 0);
    modelPose.objectY = 12.5f; // two cells ahead: drawn
    drawModel();
    int painted = 0;
    for (uint8_t p : displaySurface.pixels) painted += p == 13;
    EXPECT_GT(painted, 0);
}

} // namespace
