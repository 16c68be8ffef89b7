// The model store: 31 slots of polygon models with a BSP tree, loaded from the
// ".bsp" text files under "objekte".
#pragma once

#include <cstddef>
#include <string>

constexpr int MODEL_SLOTS = 31;
// The largest model file read: 749 rows in each of five sections fit in about 450 KB.
constexpr size_t MAX_MODEL_FILE_BYTES = 1024 * 1024;
constexpr int MODEL_ROWS = 750; // row 0 unused: 749 vertices, polygons and nodes
constexpr int MAX_VERTEX_USERS = 50;
constexpr int MAX_CORNERS = 10;
constexpr int MAX_GROUP_POLYGONS = 20;
constexpr int GROUP_ROW = 30;
constexpr float LETTER_SCALE = 0.005f;
constexpr float MONSTER_SCALE = 0.01f;
constexpr int MONSTER_SLOT = 0;
constexpr int SHADED_SLOT = 30;

struct ModelVertex {
    float x, y, z;
    int users[MAX_VERTEX_USERS];
    int userCount;
    float normal[3];
    float normalInvLength;
};

struct ModelPolygon {
    int corners[MAX_CORNERS];
    int cornerCount;
    float normal[3];
    int colour;
};

struct BspNode {
    int polygon;
    int frontList;
    int backList;
    int frontTree;
    int backTree;
};

struct Model {
    ModelVertex vertices[MODEL_ROWS];
    ModelPolygon polygons[MODEL_ROWS];
    BspNode nodes[MODEL_ROWS];
    int vertexCount;
    int polygonCount;
    int nodeCount; // 0: the slot is empty and nothing is drawn for it
};

extern Model models[MODEL_SLOTS];

// Reads one model file into a slot. A file that breaks a limit is refused with a
// message naming the file, the line and the limit, and the slot stays empty.
bool loadModel(const char* fileName, int slot);
// The same from a file's text; the name is for messages.
bool loadModelText(const std::string& text, const char* fileName, int slot);
// Slot 0, slot 30, then A..Z into slots 1..26.
void loadAllModels();
// The file of a slot, or an empty text for slots that are never loaded.
std::string modelFileName(int slot);
