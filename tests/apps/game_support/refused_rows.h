// The rows of the refused-call test games of both APIs. Each row names the call that the game
// makes in its third frame and that the runtime (or the player's own bounds check) may refuse;
// everything else the game draws is the same in every row. The games and their tests share it.
#pragma once
#include <cstring>

namespace refused_rows {

enum class Row {
  Plain,                      // no such call
  RenderTargetLock,           // LockRect of a render target created without lockable
  DefaultTextureLock,         // LockRect of a level of a default-pool texture of usage 0
  DefaultVolumeLock,          // LockBox of a level of a default-pool volume texture of usage 0
  OutsideRectLock,            // LockRect of a rectangle that lies past the texture's edges
  IndexedDrawWithoutIndices,  // DrawIndexedPrimitive with no index buffer set
  UnsetLight,                 // GetLight of an index never set
  SecondBeginScene,           // BeginScene inside a scene
  MixedLocks,                 // every lock above, each between successful locks of other objects
};

struct NamedRow {
  Row row;
  const char* name;
};

constexpr NamedRow Rows[] = {
    {Row::Plain, "plain"},
    {Row::RenderTargetLock, "render_target_lock"},
    {Row::DefaultTextureLock, "default_texture_lock"},
    {Row::DefaultVolumeLock, "default_volume_lock"},
    {Row::OutsideRectLock, "outside_rect_lock"},
    {Row::IndexedDrawWithoutIndices, "indexed_draw_without_indices"},
    {Row::UnsetLight, "unset_light"},
    {Row::SecondBeginScene, "second_begin_scene"},
    {Row::MixedLocks, "mixed_locks"},
};

inline bool RowNamed(const char* name, Row* row) {
  for (const NamedRow& named : Rows)
    if (std::strcmp(named.name, name) == 0) {
      *row = named.row;
      return true;
    }
  return false;
}

constexpr int Frames = 6;
constexpr int RowFrame = 2;  // the third frame makes the row's call

// The rectangle of the row OutsideRectLock on a 16 x 16 level: wholly past its right and
// bottom edges.
constexpr long OutsideLeft = 20, OutsideTop = 20, OutsideRight = 28, OutsideBottom = 28;

}  // namespace refused_rows
