/*
 * Teaches the content registry the names that content may use for the game's shared enumerations,
 * and the fields of the language table. Registration has to come before content is parsed, since
 * parsing depends on these names. Once the assets are loaded, the second function replaces the
 * text of those language tables that name an external file. It must run before the tables are
 * read, because it changes assets in place.
 */
#include "game/core/core_content.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/content.hpp"
#include "engine/content/content_file.hpp"
#include "engine/content/registry.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/qen_psp_enums.hpp"

using namespace QenPSP;

// Each pair ties the text used in content to an enumerator. The strings are a file format:
// renaming one breaks the content that uses it, while an enumerator can be renamed in code as long
// as its string stays.
void registerCoreContent(ab::ContentRegistry& r) {
  r.enumeration<Team>("Team", {{"Void", Team::Void}, {"ChaGuan", Team::ChaGuan}, {"DaFangKuai", Team::DaFangKuai}});
  using V = VehicleType;
  r.enumeration<V>("VehicleType", {{"Fighter", V::Fighter}, {"Striker", V::Striker}, {"Bomber", V::Bomber},
                                   {"Tank", V::Tank}, {"SPAA", V::SPAA}});
  using U = UnitVagueType;
  r.enumeration<U>("UnitVagueType", {{"Aircraft", U::Aircraft}, {"Ground", U::Ground}, {"Missile", U::Missile}});
  using S = VehicleState;
  r.enumeration<S>("VehicleState", {{"Alive", S::Alive}, {"Death", S::Death}, {"Explode", S::Explode}});
  using K = KillType;
  r.enumeration<K>("KillType", {{"Crash", K::Crash}, {"Killer", K::Killer}, {"Killer_TeamKill", K::Killer_TeamKill},
                                {"Killed", K::Killed}, {"Killed_TeamKill", K::Killed_TeamKill}});
  using M = MissileGuideType;
  // The strings follow the enumerators letter for letter, "groundContorlInterception" included, so
  // content has to use that same spelling.
  r.enumeration<M>("MissileGuideType",
                   {{"earlyInfrared", M::earlyInfrared},
                    {"allAspect_Infrared", M::allAspect_Infrared},
                    {"semi_activeRadar", M::semi_activeRadar},
                    {"semi_activeRadar_Pd", M::semi_activeRadar_Pd},
                    {"semi_activeRadar_toSea", M::semi_activeRadar_toSea},
                    {"activeRadar", M::activeRadar},
                    {"unGuided", M::unGuided},
                    {"TvGuide", M::TvGuide},
                    {"MCLOS", M::MCLOS},
                    {"freelyFalling", M::freelyFalling},
                    {"groundContorlInterception", M::groundContorlInterception},
                    {"semi_activeRadar_Ground", M::semi_activeRadar_Ground}});
  using W = SelectWeapon;
  r.enumeration<W>("SelectWeapon",
                   {{"primaryWeapon", W::primaryWeapon}, {"secondWeapon", W::secondWeapon}, {"nonSelect", W::nonSelect}});
  using L = LoadingSecoWeaponType;
  r.enumeration<L>("LoadingSecoWeaponType", {{"CustomToAirWeapon", L::CustomToAirWeapon},
                                             {"CustomToGroundWeapon", L::CustomToGroundWeapon},
                                             {"CustomUnGuidedWeapon", L::CustomUnGuidedWeapon}});
  using D = DamagerType;
  r.enumeration<D>("DamagerType", {{"Missile", D::Missile}, {"Rocket", D::Rocket}, {"Bomb", D::Bomb}, {"Bullet", D::Bullet}});
  r.enumeration<ListAction>("ListAction", {{"Add", ListAction::Add}, {"Remove", ListAction::Remove}});
  using A = AnimType;
  r.enumeration<A>("AnimType", {{"Pitch", A::Pitch}, {"Yaw", A::Yaw}, {"Roll", A::Roll}, {"Flaps", A::Flaps},
                                {"Wing", A::Wing}, {"Gear", A::Gear}});
  using P = WayPointType;
  r.enumeration<P>("WayPointType", {{"AirfieldRunway", P::AirfieldRunway},
                                    {"AirfieldApproach", P::AirfieldApproach},
                                    {"AirfieldTakeoffExitPoint", P::AirfieldTakeoffExitPoint},
                                    {"AirfieldLandingStartPoint", P::AirfieldLandingStartPoint}});
  r.enumeration<CoolDownState>("CoolDownState", {{"CoolDown", CoolDownState::CoolDown}, {"Ready", CoolDownState::Ready}});
  r.enumeration<ControlType>("ControlType", {{"MouseAndKeyboard", ControlType::MouseAndKeyboard},
                                             {"TouchScreen", ControlType::TouchScreen}});

  // Only these three members can be set from content; `texts` is left out and is handled in code.
  r.asset<MluConfig>("MluConfig")
      .field("selectLu", &MluConfig::selectLu)
      .field("selectTexts", &MluConfig::selectTexts)
      .field("source", &MluConfig::source);
}

void resolveLanguageSources(ab::Content& content, const std::string& contentDir) {
  for (auto& [id, table] : content.assetsOf<MluConfig>()) {
    // A table without a source keeps the text written in the asset itself.
    if (table->source.empty()) continue;
    std::string text;  // read as bytes: the rows end in CR LF and must stay so
    // If `source` is an absolute path, the join drops contentDir and uses that path as it is.
    const std::string path = (std::filesystem::path(contentDir) / table->source).string();
    // An empty reason means the read succeeded. On failure the problem is recorded with the
    // table's id, the table keeps the text it had, and the loop goes on, so one bad file does not
    // stop the other languages.
    if (std::string why = ab::readContentFile(path, text); !why.empty()) {
      content.addProblem({table->source, "", why + " (source of language table \"" + id + "\")"});
      continue;
    }
    // Filled once, right after loading and before anything reads the table; the content hands
    // its assets out as const to everyone else.
    auto* writable = const_cast<MluConfig*>(table);
    // The const cast is sound only while the asset object itself was not created const.
    writable->selectTexts = std::move(text);
    // Emptied together with the change of source text, so that no entries taken from the earlier
    // text remain beside the new one.
    writable->texts.clear();
  }
}
