// Letters and monsters that a ray reached, drawn farthest first within the columns
// that saw them.
#pragma once

constexpr float VIEW_CONE_COSINE = 0.766f;
constexpr int ALT_MONSTER_SLOT = 30;

struct DrawListEntry {
    float drawKey; // squared distance, -1 for an object not drawn
    int objectNumber;
};

// The ordered list of this frame (count = objectCount); for tests.
int buildDrawList(DrawListEntry* list);
// True when the object lies within about 50 degrees of the view axis.
bool insideViewCone(int n);
// Every object a ray reached this frame, farthest first. Reads the seen marks of
// the wall pass.
void drawObjectsInView();
