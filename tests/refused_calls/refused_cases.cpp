/*
 * Holds the fixed table of twenty cases and hands it out whole, by group or by API, with helpers
 * that name a case and its system library. The two row games play the same nine rows under
 * opposite routes, so each row is captured both ways: render_target_lock goes through Pashet on
 * Direct3D 8 and through Tamsel on Direct3D 9. Their expected reports differ only for
 * indexed_draw_without_indices, which Direct3D 8 accepts and Direct3D 9 refuses.
 */
#include "refused_cases.h"

namespace {

// The rows of the two games, each as Wine's runtime answers its calls. In the row
// outside_rect_lock the runtime accepts the lock and the player's own bounds check refuses it.
const std::vector<RefusedCase> Cases = {
    {"d3d8_plain", "d3d8", Api::D3D8, "refused8_game.exe", "plain", Route::Tamsel, ""},
    {"d3d8_render_target_lock", "d3d8", Api::D3D8, "refused8_game.exe", "render_target_lock", Route::Pashet,
     "render_target LockRect refused\n"},
    {"d3d8_default_texture_lock", "d3d8", Api::D3D8, "refused8_game.exe", "default_texture_lock", Route::Tamsel,
     "default_texture LockRect refused\n"},
    {"d3d8_default_volume_lock", "d3d8", Api::D3D8, "refused8_game.exe", "default_volume_lock", Route::Pashet,
     "default_volume LockBox refused\n"},
    {"d3d8_outside_rect_lock", "d3d8", Api::D3D8, "refused8_game.exe", "outside_rect_lock", Route::Tamsel,
     "outside_rect LockRect accepted\n"},
    {"d3d8_indexed_draw_without_indices", "d3d8", Api::D3D8, "refused8_game.exe", "indexed_draw_without_indices",
     Route::Pashet, "indexed_draw DrawIndexedPrimitive accepted\n"},
    {"d3d8_unset_light", "d3d8", Api::D3D8, "refused8_game.exe", "unset_light", Route::Tamsel,
     "unset_light GetLight refused\n"},
    {"d3d8_second_begin_scene", "d3d8", Api::D3D8, "refused8_game.exe", "second_begin_scene", Route::Pashet,
     "second BeginScene refused\n"},
    {"d3d8_mixed_locks", "d3d8", Api::D3D8, "refused8_game.exe", "mixed_locks", Route::Tamsel,
     "render_target LockRect refused\noutside_rect LockRect accepted\ndefault_texture LockRect refused\n"
     "default_volume LockBox refused\n"},

    {"d3d9_plain", "d3d9", Api::D3D9, "refused9_game.exe", "plain", Route::Pashet, ""},
    {"d3d9_render_target_lock", "d3d9", Api::D3D9, "refused9_game.exe", "render_target_lock", Route::Tamsel,
     "render_target LockRect refused\n"},
    {"d3d9_default_texture_lock", "d3d9", Api::D3D9, "refused9_game.exe", "default_texture_lock", Route::Pashet,
     "default_texture LockRect refused\n"},
    {"d3d9_default_volume_lock", "d3d9", Api::D3D9, "refused9_game.exe", "default_volume_lock", Route::Tamsel,
     "default_volume LockBox refused\n"},
    {"d3d9_outside_rect_lock", "d3d9", Api::D3D9, "refused9_game.exe", "outside_rect_lock", Route::Pashet,
     "outside_rect LockRect accepted\n"},
    {"d3d9_indexed_draw_without_indices", "d3d9", Api::D3D9, "refused9_game.exe", "indexed_draw_without_indices",
     Route::Tamsel, "indexed_draw DrawIndexedPrimitive refused\n"},
    {"d3d9_unset_light", "d3d9", Api::D3D9, "refused9_game.exe", "unset_light", Route::Pashet,
     "unset_light GetLight refused\n"},
    {"d3d9_second_begin_scene", "d3d9", Api::D3D9, "refused9_game.exe", "second_begin_scene", Route::Tamsel,
     "second BeginScene refused\n"},
    {"d3d9_mixed_locks", "d3d9", Api::D3D9, "refused9_game.exe", "mixed_locks", Route::Pashet,
     "render_target LockRect refused\noutside_rect LockRect accepted\ndefault_texture LockRect refused\n"
     "default_volume LockBox refused\n"},

    // D3DX's own locks of default-pool levels are refused; it reports nothing of them.
    {"d3dx9_loads_into_default_pool", "d3dx9", Api::D3D9, "d3dx9_game.exe", "", Route::Pashet, ""},

    // State blocks bind shaders and declarations behind the game's back; the getters hand out
    // what the runtime has bound, the one the game released for good among them.
    {"state_blocks9_state_blocks", "state_blocks9", Api::D3D9, "stateblocks9_game.exe", "state_blocks",
     Route::Pashet,
     "recording vs=A\n"
     "frame 0 nothing, then B applied decl=B vs=B ps=B\nframe 0 pixel block ps=released\n"
     "frame 1 A, then B applied decl=B vs=B ps=B\nframe 1 pixel block ps=released\n"
     "frame 2 B, then A applied decl=A vs=A ps=A\nframe 2 pixel block ps=released\n"
     "frame 3 nothing, then B applied decl=B vs=B ps=B\nframe 3 pixel block ps=released\n"
     "frame 4 A, then B applied decl=B vs=B ps=B\nframe 4 pixel block ps=released\n"
     "frame 5 after reset decl=none vs=none ps=none\n"},
};

}  // namespace

// Hands out the table itself, so the reference holds until the process ends. GoogleTest evaluates
// a ValuesIn argument in InitGoogleTest, after static initialisation; a static initialiser in
// another source file could find the vector not yet built.
const std::vector<RefusedCase>& RefusedCases() { return Cases; }

// Keeps the table's order; a group that no row carries gives an empty vector.
std::vector<RefusedCase> CasesOfGroup(const std::string& group) {
  std::vector<RefusedCase> cases;
  // The std::string on the left makes this compare text; two char pointers would compare
  // addresses.
  for (const RefusedCase& c : Cases)
    if (group == c.group) cases.push_back(c);
  return cases;
}

// Selects across groups: D3D9 gives eleven cases, the nine of d3d9 and the single ones of d3dx9
// and state_blocks9, while D3D8 gives nine. The copies point to the same string literals as the
// table.
std::vector<RefusedCase> CasesOfApi(Api api) {
  std::vector<RefusedCase> cases;
  for (const RefusedCase& c : Cases)
    if (c.api == api) cases.push_back(c);
  return cases;
}

// Any value other than D3D8 gives d3d9.dll, so a third Api value would need a branch of its own.
const char* SystemLibraryOf(Api api) { return api == Api::D3D8 ? "d3d8.dll" : "d3d9.dll"; }

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// message would show the struct's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest accepts only letters, digits and underscores here and no name twice in a suite, so a
// new row's name must keep to that.
std::string CaseTestName(const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; }
