// Reference records are shared and compared by identity, so they cannot be copied by accident;
// value records are copied on assignment.
#include <type_traits>

#include "game/core/damage.hpp"
#include "game/core/ewsp_records.hpp"
#include "game/core/kill_bar_ui.hpp"
#include "game/core/player_config.hpp"
#include "game/core/player_info_ui.hpp"
#include "game/core/player_score.hpp"
#include "game/core/scene_score.hpp"
#include "game/core/weapon_config.hpp"

namespace {

// Sorts record types at compile time by whether they can be copied. Static assertions put each
// listed type in one of two groups, so a changed copy operation stops the build before a test can
// run. Types in the first group must lack both copy construction and copy assignment.
template <class T>
constexpr bool isReference = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;
// Not the opposite of isReference: a type with just one copy operation, such as one with a const
// member, meets neither.
template <class T>
constexpr bool isValue = std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

static_assert(isReference<QenPSP::Damage>);
static_assert(isReference<QenPSP::Player_Score>);
static_assert(isReference<QenPSP::Kill_Bar_UI>);
static_assert(isReference<QenPSP::PlayerInfoUI>);
static_assert(isReference<EWSPSP::WeaponGroup>);

static_assert(isValue<QenPSP::Player_Score_UI>);
static_assert(isValue<QenPSP::Weapon_Config>);
static_assert(isValue<QenPSP::PlayerConfig>);
static_assert(isValue<QenPSP::SceneScore>);
static_assert(isValue<QenPSP::SceneScoreTablet>);
static_assert(isValue<QenPSP::Score>);
static_assert(isValue<EWSPSP::WeaponLaunchConfig>);
static_assert(isValue<EWSPSP::DamageConfig>);

}  // namespace
