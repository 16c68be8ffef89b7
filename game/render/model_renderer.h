// Draws one model at a pose: BSP walk back to front with back-face culling, corners
// projected to the screen, each polygon scan-converted into a table of x extremes
// per row and filled flat (letters, monster) or shaded (the alternative monster).
#pragma once

constexpr int EDGE_TABLE_ROWS = 1000;
constexpr int SHADE_CENTRE = 20;
constexpr float SHADE_RANGE = 10.0f;

struct ModelPose {
    int modelSlot;
    float eyeX, eyeY, eyeHeight;
    float objectX, objectY, objectZ;
    int objectAngle; // 0..360
    int viewIndex;   // 360 - viewAngle
    int clipLeft, clipRight;
};

struct EdgeRow {
    int x1, x2; // 0: nothing recorded
    int vertexA1, vertexB1, vertexA2, vertexB2;
    int rowA1, rowB1, rowA2, rowB2;
};

extern ModelPose modelPose;
extern EdgeRow edgeTable[EDGE_TABLE_ROWS];

void drawModel();
void drawBspTree(int n);
void drawNodeGroup(int n);
void drawPolygon(int n);
bool isFrontFacing(int n);
// False when the point lies at or behind the eye or projects absurdly far away.
bool projectPoint(float rx, float ry, float z, float* sx, float* sy);
void walkEdge(float x0, float y0, float x1, float y1, int vertexA, int vertexB);
void fillFlat(int n);
void fillShaded(int n);
float vertexIntensity(int v);
