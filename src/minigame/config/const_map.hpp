#pragma once
// The named constants of the minigame files: enumerated settings and effect names are written as
// words (FLIP_TYPE LEFT_RIGHT, SPAWN(2)) and looked up here as integers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/object.hpp"

// Name to value, the value kept as its decimal text. Names are exact, case-sensitive text.
struct ConstMap : TObject {
    // Registers the constant; a name registered twice stops in the debug pause and keeps the later value.
    void Add(const std::string& name, int32_t value);

    std::map<std::string, std::string> map;
};

// The one table of the run, made and filled at start-up by RegisterNamedConstants.
extern std::shared_ptr<ConstMap> constMap;

// A new constMap holding the 108 named constants, in their registration order.
void RegisterNamedConstants();
// The value of a registered name; an unknown name is fatal ("No const for " + name).
int32_t LookupConst(const std::string& name);
bool IsConst(const std::string& name);
// What a file may write for a constant of the family ("FLIP_TYPE"): the registered names that start
// with family + "_", without that prefix, in name order, joined by ", ".
std::string ConstNamesOf(const std::string& family);

constexpr int32_t CABINET_CONTROL_BUTTON = 0, CABINET_CONTROL_NOBUTTON = 1, CABINET_CONTROL_DUAL = 2;
constexpr int32_t DISPLAY_TYPE_NORMAL = 0, DISPLAY_TYPE_VECTOR = 1;
constexpr int32_t FLIP_TYPE_NONE = 0, FLIP_TYPE_LEFT_RIGHT = 1, FLIP_TYPE_UP_DOWN = 2,
                  FLIP_TYPE_LEFT_RIGHT_SHOOT = 3, FLIP_TYPE_STATIC_X = 4, FLIP_TYPE_STATIC_Y = 5,
                  FLIP_TYPE_CENTER_X = 6, FLIP_TYPE_CENTER_Y = 7;
constexpr int32_t ANIMATION_TYPE_NONE = 0, ANIMATION_TYPE_CONSTANT = 1, ANIMATION_TYPE_MOVE = 2;
constexpr int32_t ROTATION_TYPE_NONE = 0, ROTATION_TYPE_FACING = 1, ROTATION_TYPE_POINT = 2,
                  ROTATION_TYPE_PING_PONG = 3, ROTATION_TYPE_RANDOM = 4, ROTATION_TYPE_CLOCKWISE = 5,
                  ROTATION_TYPE_COUNTERCLOCKWISE = 6;
// No control type has the value 0.
constexpr int32_t CONTROL_TYPE_AI = -1, CONTROL_TYPE_NORMAL = 1, CONTROL_TYPE_PLATFORM = 2,
                  CONTROL_TYPE_DRIVE = 3, CONTROL_TYPE_TUNNEL = 4, CONTROL_TYPE_FLY = 5,
                  CONTROL_TYPE_UP_JUMP = 6, CONTROL_TYPE_BUTTON_JUMP = 7, CONTROL_TYPE_FLAP = 8,
                  CONTROL_TYPE_PLATFORM_JUMP = 9;
constexpr int32_t SPAWN_ORIGIN_NONE = 0, SPAWN_ORIGIN_GRID = 1, SPAWN_ORIGIN_POINTS = 2,
                  SPAWN_ORIGIN_ACTOR = 3, SPAWN_ORIGIN_MORPH = 4, SPAWN_ORIGIN_MAP = 5;
constexpr int32_t SPAWN_TRIGGER_NONE = 0, SPAWN_TRIGGER_LEVEL = 1, SPAWN_TRIGGER_HEARTBEAT = 2,
                  SPAWN_TRIGGER_ACTOR = 3, SPAWN_TRIGGER_VIRUS = 4, SPAWN_TRIGGER_BUFFER = 5;
constexpr int32_t ANGLE_RANGE_ABSOLUTE = 0, ANGLE_RANGE_RELATIVE = 1, ANGLE_RANGE_TO_POINT = 2;
constexpr int32_t BOUNDARY_RANGE_SCREEN = 0, BOUNDARY_RANGE_SPAWN = 1, BOUNDARY_RANGE_PLAYER = 2;
constexpr int32_t MAZE_BEHAVIOR_NORMAL = 0, MAZE_BEHAVIOR_SEEK_PLAYER = 1;
constexpr int32_t RESPAWN_POINTS_HORIZONTAL = 0, RESPAWN_POINTS_VERTICAL = 1;
constexpr int32_t SPAWN_MIRROR_NONE = 0, SPAWN_MIRROR_RANDOM = 1, SPAWN_MIRROR_DUPLICATE = 2;
constexpr int32_t RENDER_LAYER_NORMAL = 0, RENDER_LAYER_BACKGROUND = 1, RENDER_LAYER_OVERLAY = 2;
constexpr int32_t ANGLE_ABSOLUTE = 0, ANGLE_FACING = 1;

// Effect codes; the argument each one reads is noted where it has one.
constexpr int32_t EFFECT_NONE = 0, EFFECT_DELETE_SELF = 1, EFFECT_DELETE_OTHER = 2, EFFECT_HALT = 3,
                  EFFECT_WRAP = 4, EFFECT_BOUNCE = 5,
                  EFFECT_SCORE = 6,  // points
                  EFFECT_METER = 7, EFFECT_AMMO = 8, EFFECT_ADVANCE_LEVEL = 9, EFFECT_RESET_LEVEL = 10,
                  EFFECT_MORPH_SELF = 11,  // class number
                  EFFECT_LOSE_LIFE = 12, EFFECT_COUNTER = 13,
                  EFFECT_SPAWN = 14,           // class number
                  EFFECT_SPAWN_RELATIVE = 15,  // class number
                  EFFECT_UPDATE_ANGLE = 16,
                  EFFECT_SOUND = 17,  // sound name
                  EFFECT_LOSE_GAME = 18, EFFECT_RESET_PLAYER = 19, EFFECT_UPDATE_SPEED = 20,
                  EFFECT_EXPLODE8 = 21, EFFECT_EXPLODE12 = 22, EFFECT_EXPLODE16 = 23, EFFECT_RECYCLE_SELF = 24,
                  EFFECT_BONUS = 25, EFFECT_SCORE_LO = 26, EFFECT_SCORE_HI = 27, EFFECT_FULL_COLLISION = 28,
                  EFFECT_FLASH_BACKGROUND = 29,  // background number
                  EFFECT_BOUNCE_CENTIPEDE = 30,  // step in pixels
                  EFFECT_APPLY_TO_CLASS = 31,    // class number
                  EFFECT_TREASURE = 32, EFFECT_ROTATION = 33, EFFECT_EXPLODE_OTHER8 = 34,
                  EFFECT_EXPLODE_OTHER12 = 35, EFFECT_EXPLODE_OTHER16 = 36, EFFECT_SLOW = 37,
                  EFFECT_MORPH_PARENT = 38,  // class number
                  EFFECT_REVERSE_ANGLE = 39, EFFECT_MORPH_NEAR_PLAYER = 40, EFFECT_DRAW_ON_CANVAS = 41,
                  EFFECT_DELETE_ACTORS = 42,  // class number
                  EFFECT_HIT = 43,
                  EFFECT_MOVE_Y = 44;  // pixels down
