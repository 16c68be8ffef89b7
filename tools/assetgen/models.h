// The 3D models in the game's model file format: letters built from DejaVu glyphs
// as blocks, the monster from a small picture, and a round, smoothly shaded look
// for the monster's alternative model. Each comes with its BSP tree.
#pragma once

#include <string>

std::string letterModel(const std::string& fontFile, char letter);
std::string monsterModel();
std::string shadedMonsterModel();
