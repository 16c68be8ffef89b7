/*
 * Fills modelPose for one seen object at a time and calls drawModel, so that nearer models paint
 * over farther ones. buildDrawList orders the objects by squared distance, drawable drops those
 * inactive or crossed by no ray, and drawObject narrows the clip columns before insideViewCone
 * decides whether the model is drawn. castWalls must already have filled objectColumns for this
 * frame.
 */
#include "game/render/objects_in_view.h"

#include "game/core/world_state.h"
#include "game/render/model_renderer.h"
#include "game/render/raycaster.h"
#include "game/render/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool drawable(int n) {
    return (world.objects[n].active & 1) != 0 && objectColumns[n].first != -1;
}

} // namespace

int buildDrawList(DrawListEntry* list) {
    const WorldState& w = world;
    const int count = std::min(w.objectCount, MAX_OBJECTS);
    for (int n = 1; n <= count; ++n) {
        const float dy = w.playerY - w.objects[n].y, dx = w.playerX - w.objects[n].x;
        // The key -1 lies below any squared distance, so objects that are not drawn sort to the
        // end.
        list[n - 1] = {drawable(n) ? dy * dy + dx * dx : -1.0f, n};
    }
    // Exchange sort into descending keys; equal keys keep their order.
    for (int j = 0; j < count - 1; ++j)
        for (int k = j + 1; k < count; ++k)
            if (list[j].drawKey < list[k].drawKey) std::swap(list[j], list[k]);
    return count;
}

bool insideViewCone(int n) {
    const WorldState& w = world;
    const float dx = w.playerX - w.objects[n].x, dy = w.playerY - w.objects[n].y;
    const float cr = cosDeg(w.viewAngle), sr = sinDeg(w.viewAngle);
    const float q =
        (dx * cr + dy * sr) / (std::sqrt(dx * dx + dy * dy) * std::sqrt(sr * sr + cr * cr));
    // q is the cosine of the angle to the axis at right angles to the view, so values near 0 lie
    // along the view line. At distance 0 it is NaN, both comparisons fail and the object is not
    // drawn.
    return -VIEW_CONE_COSINE < q && q < VIEW_CONE_COSINE;
}

namespace {

void drawObject(int n) {
    const WorldState& w = world;
    const WorldObject& o = w.objects[n];
    ModelPose& pose = modelPose;
    pose.modelSlot = (w.altMonsterModel != 0 && o.model == 0) ? ALT_MONSTER_SLOT : o.model;
    pose.eyeX = w.playerX;
    pose.eyeY = w.playerY;
    pose.eyeHeight = EYE_HEIGHT;
    pose.objectX = o.x;
    pose.objectY = o.y;
    pose.objectZ = 0.0f;
    pose.objectAngle = o.angle;
    pose.viewIndex = 360 - w.viewAngle;
    int first = objectColumns[n].first, last = objectColumns[n].last;
    if (first > last) std::swap(first, last);
    pose.clipLeft = std::max(first, w.viewLeft);
    pose.clipRight = std::min(last, w.screenWidth - 1);
    if (insideViewCone(n)) drawModel();
}
} // namespace

void drawObjectsInView() {
    DrawListEntry list[MAX_OBJECTS];
    const int count = buildDrawList(list);
    for (int i = 0; i < count; ++i)
        if (drawable(list[i].objectNumber)) drawObject(list[i].objectNumber);
}
