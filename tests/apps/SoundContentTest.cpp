/*
 * Checks the sound pipeline from both ends: the shipped sound list with its clips, and the soundc
 * code that builds them from recipes. The content tests load "Audio/Sounds" from the resources,
 * decode each clip it names and compare loudness within the graded lists. One of them runs the
 * whole build over the recipes and expects nothing to differ. The remaining tests feed small JSON
 * tables to the cue list builder, the recipe parser, the renderer and the file writer, where
 * refusals are recognised by a fragment of the error text. Apart from the last one, which writes
 * to a folder of its own, they keep no state between them.
 */
#include "apps/soundc/CueList.h"
#include "apps/soundc/Recipe.h"
#include "apps/soundc/SoundBuild.h"
#include "apps/soundc/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The cues and cue lists the sound facade plays, by the names it knows them by.
const char* const kCues[] = {"pop_show",
                             "button_click",
                             "coin_get",
                             "coin_appear",
                             "coin_cost",
                             "select_show",
                             "heart_lose",
                             "white_pocketed",
                             "return_billard",
                             "target_pocket_show",
                             "little_rotate",
                             "game_start",
                             "click_billard",
                             "amazing",
                             "amazing_bg",
                             "game_fail",
                             "star_hit_0",
                             "star_hit_1",
                             "star_hit_2",
                             "crown_hit",
                             "game_complete_crown_show",
                             "game_finish_halo",
                             "game_finish_flyeffect",
                             "finish_clap",
                             "level_select_chest_fly",
                             "level_select_chest_drop",
                             "level_select_next",
                             "chest_show",
                             "chest_open",
                             "chest_card_show",
                             "double_card_show",
                             "cue_get",
                             "progress_bar_fill",
                             "buff_show",
                             "buff_get",
                             "buff_fly_end",
                             "buff_fly"};
// Names under "lists" in the sound list. Each stands for an array of whole cues, while a name in
// kCues stands for a single cue.
const char* const kLists[] = {"pocketeds",   "collision_tables", "collision_billards",
                              "cue_strikes", "combos",           "combo_specials"};
// The lists picked by speed or power, so each must grow louder from first to last.
const char* const kGradedLists[] = {"pocketeds", "collision_tables", "collision_billards", "cue_strikes"};

// Takes the value without checking for failure, so the tests using it depend on the list being
// present and readable.
Json SoundList() {
    return engine::Resources::LoadJson("Audio/Sounds").Value();
}

// Walks through each clip of each group, not just the first, since any of them may be picked in
// play. A failed ASSERT ends only this helper, and the calling test carries on with the next cue.
void ExpectPlayable(const Json& cue, const std::string& name) {
    ASSERT_TRUE(cue.contains("groups")) << name;
    ASSERT_FALSE(cue["groups"].empty()) << name;
    for (const auto& group : cue["groups"]) {
        ASSERT_FALSE(group["clips"].empty()) << name;
        for (const auto& path : group["clips"]) {
            auto clip = engine::AudioClip::Load(path.get<std::string>());
            ASSERT_TRUE(clip.Ok()) << name << ": " << clip.ErrorMessage();
            // A clip can decode well and still hold next to nothing, so one of 0.02 s or less
            // counts as broken.
            EXPECT_GT(clip.Value()->Length(), 0.02f) << path;
        }
    }
}

// The energy is a plain sum of squared samples, not divided by the length, so a longer clip scores
// higher at the same level. The peak covers the other case, where a clip is longer but not
// stronger.
struct Loudness {
    double energy = 0.0;
    int peak = 0;
};

// Measures only the first clip of the first group, which stands for the whole cue. The cue must
// have passed the checks of ExpectPlayable, because nothing is tested for emptiness here.
Loudness LoudnessOf(const Json& cue) {
    const auto clip = engine::AudioClip::Load(cue["groups"][0]["clips"][0].get<std::string>()).Value();
    Loudness loudness;
    for (std::int16_t s : clip->Samples()) {
        // One squared sample can reach 32768 * 32768, about 1.07 billion, so an int sum would
        // overflow after two loud samples; hence the double.
        loudness.energy += static_cast<double>(s) * s;
        // Widening to int first lets the lowest sample, -32768, have the magnitude 32768, which a
        // 16-bit value cannot hold.
        loudness.peak = std::max(loudness.peak, std::abs(static_cast<int>(s)));
    }
    return loudness;
}

TEST(SoundContentTest, EveryCueTheGamePlaysExistsAndDecodes) {
    const Json list = SoundList();
    for (const char* name : kCues) {
        ASSERT_TRUE(list["cues"].contains(name)) << name;
        ExpectPlayable(list["cues"][name], name);
    }
    for (const char* name : kLists) {
        ASSERT_TRUE(list["lists"].contains(name)) << name;
        ASSERT_FALSE(list["lists"][name].empty()) << name;
        for (const auto& cue : list["lists"][name])
            ExpectPlayable(cue, name);
    }
    // The count is asserted before the loop below reads the groups; each must hold a track of 15
    // to 45 seconds.
    ASSERT_EQ(list["music"]["groups"].size(), 2u);
    EXPECT_TRUE(list["music"]["looping"].get<bool>());
    ExpectPlayable(list["music"], "music");
    for (const auto& group : list["music"]["groups"]) {
        const auto track = engine::AudioClip::Load(group["clips"][0].get<std::string>()).Value();
        EXPECT_GE(track->Length(), 15.0f);
        EXPECT_LE(track->Length(), 45.0f);
    }
}

TEST(SoundContentTest, GradedListsGrowLouderFromSoftToHard) {
    const Json list = SoundList();
    for (const char* name : kGradedLists) {
        const Json& cues = list["lists"][name];
        ASSERT_GE(cues.size(), 3u) << name;
        Loudness previous = LoudnessOf(cues[0]);
        for (std::size_t i = 1; i < cues.size(); ++i) {
            const Loudness next = LoudnessOf(cues[i]);
            // Each step needs more than 1.2 times the energy of the one before, so over three cues
            // the last has more than 1.44 times the first. A merely equal or slightly louder step
            // fails.
            EXPECT_GT(next.energy, previous.energy * 1.2) << name << " step " << i;
            EXPECT_GT(next.peak, previous.peak) << name << " step " << i;
            // Neighbours are compared, not each cue with the first, so a dip in the middle of a
            // list is caught.
            previous = next;
        }
    }
}

// The committed sounds are exactly what the recipes make: rendering is deterministic, and nobody edited
// a clip or a recipe without the other.
TEST(SoundContentTest, CommittedSoundsMatchTheirRecipes) {
    // The recipes lie beside the resource folder, so the path goes up one level from the resource
    // root.
    const std::filesystem::path root = std::filesystem::path(engine::Resources::Root()).parent_path();
    auto report = soundc::BuildSounds(root / "content-src" / "audio", engine::Resources::Root(), true);
    ASSERT_TRUE(report.Ok()) << report.ErrorMessage();
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(report.Value().written.empty()) << report.Value().written.front();
    // Without this floor, a build that found no recipes would report nothing written and pass.
    EXPECT_GT(report.Value().unchanged.size(), 40u);
}

// Maps each sound's name to its number of grades. "knock" has three, which makes the clips knock_0
// to knock_2, while a sound with one grade keeps its plain name, as in "tick".
soundc::ClipCatalogue Clips() {
    return {{"tick", 1}, {"knock", 3}, {"menu", 1}, {"game", 1}};
}

TEST(SoundCueListTest, RefusesCueTablesThatWouldPlayNothing) {
    // A valid music entry, added to the rows that test something else, so that their only fault is
    // the one they name.
    const Json music = {{"groups", {{"menu"}, {"game"}}}, {"looping", true}};
    const struct {
        const char* what;
        Json table;
        const char* error;
    } cases[] = {
        {"empty list", {{"lists", {{"hits", Json::array()}}}, {"music", music}}, "list 'hits' is empty"},
        {"empty group",
         {{"cues", {{"a", {{"groups", {Json::array()}}}}}}, {"music", music}},
         "clip group is empty"},
        {"no group",
         {{"cues", {{"a", {{"groups", Json::array()}}}}}, {"music", music}},
         "cue 'a' has no clip group"},
        {"unknown clip", {{"cues", {{"a", "boom"}}}, {"music", music}}, "no recipe makes the clip 'boom'"},
        {"grade past the last", {{"cues", {{"a", "knock_3"}}}, {"music", music}}, "'knock_3'"},
        {"unknown graded sound", {{"lists", {{"hits", "thud"}}}, {"music", music}}, "sound 'thud'"},
        {"one music group", {{"music", {{"groups", {{"menu"}}}}}}, "two clip groups"},
        {"no music", Json::object(), "cue 'music' has no clip group"},
        {"bad mode",
         {{"cues", {{"a", {{"groups", {{"tick"}}}, {"mode", "Shuffle"}}}}}, {"music", music}},
         "'Shuffle'"},
    };
    for (const auto& c : cases) {
        auto built = soundc::BuildCueList(c.table, Clips());
        ASSERT_FALSE(built.Ok()) << c.what;
        // Only a fragment has to match, so the wording around it may change. For "knock_3" the
        // fragment is the quoted clip name: with three grades the last clip is knock_2.
        EXPECT_NE(built.ErrorMessage().find(c.error), std::string::npos)
            << c.what << ": " << built.ErrorMessage();
    }
}

TEST(SoundCueListTest, ExpandsGradedSoundsIntoListsSoftestFirst) {
    // Uses the short forms a table may take: a plain string for one clip, an array for several
    // clips in one group, and a graded sound's name for a whole list.
    const Json table = {
        {"cues", {{"click", "tick"}, {"pair", Json::array({"knock_0", "knock_2"})}}},
        {"lists", {{"hits", "knock"}}},
        {"music", {{"groups", {{"menu"}, {"game"}}}, {"looping", true}, {"mode", "Sequential"}}}};
    auto built = soundc::BuildCueList(table, Clips());
    ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
    const Json& out = built.Value();
    EXPECT_EQ(out["cues"]["click"]["groups"][0]["clips"], Json::array({"Audio/tick"}));
    EXPECT_EQ(out["cues"]["pair"]["groups"][0]["clips"], Json::array({"Audio/knock_0", "Audio/knock_2"}));
    // The table gives this cue no mode, so the expected value is the builder's default.
    EXPECT_EQ(out["cues"]["click"]["groups"][0]["mode"], "RandomNoImmediateRepeat");
    // "hits" names only "knock", yet becomes three cues with one clip each, from knock_0 up to
    // knock_2.
    ASSERT_EQ(out["lists"]["hits"].size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out["lists"]["hits"][i]["groups"][0]["clips"][0], "Audio/knock_" + std::to_string(i));
    EXPECT_EQ(out["music"]["groups"][1]["clips"][0], "Audio/game");
    // The mode is written once on the music cue and must reach its groups, here checked on the
    // second one.
    EXPECT_EQ(out["music"]["groups"][1]["mode"], "Sequential");
}

TEST(SoundRecipeTest, RefusesBrokenRecipes) {
    // Builds a recipe with one instrument, "i", and one part of one bar, so a row varies only the
    // instrument name and the notes. A bar must fill 8 steps: "C4:7" fills 7 and is refused, while
    // "C4:4 E4+G4:4" fills 4 + 4.
    const auto track = [](const char* instrument, const char* bar) {
        const Json part = {{"instrument", instrument}, {"bars", {bar}}};
        return Json{{"track",
                     {{"name", "t"},
                      {"instruments", {{"i", {{"layers", {{{"kind", "tone"}}}}}}}},
                      {"parts", {part}}}}};
    };
    const struct {
        const char* what;
        Json recipe;
        const char* error;
    } cases[] = {
        {"no layers", {{"sounds", {{{"name", "a"}}}}}, "'layers'"},
        {"unknown kind", {{"sounds", {{{"name", "a"}, {"layers", {{{"kind", "laser"}}}}}}}}, "'laser'"},
        {"bad note", {{"sounds", {{{"name", "a"}, {"layers", {{{"freq", "H4"}}}}}}}}, "'H4'"},
        {"three-value ramp", {{"sounds", {{{"name", "a"}, {"layers", {{{"gain", {1, 2, 3}}}}}}}}}, "'gain'"},
        {"zero decay", {{"sounds", {{{"name", "a"}, {"layers", {{{"decay", 0}}}}}}}}, "'decay'"},
        {"short bar", track("i", "C4:7"), "7 steps"},
        {"unknown instrument", track("x", "C4:8"), "no instrument 'x'"},
        {"good track", track("i", "C4:4 E4+G4:4"), ""},
    };
    for (const auto& c : cases) {
        auto parsed = soundc::ParseRecipe(c.recipe, "test.json");
        // A row without an error text is one that must parse; the continue keeps it away from the
        // refusal checks below.
        if (*c.error == '\0') {
            EXPECT_TRUE(parsed.Ok()) << c.what << ": " << parsed.ErrorMessage();
            continue;
        }
        ASSERT_FALSE(parsed.Ok()) << c.what;
        EXPECT_NE(parsed.ErrorMessage().find(c.error), std::string::npos)
            << c.what << ": " << parsed.ErrorMessage();
    }
}

TEST(SoundRecipeTest, ASoundThatWouldClipIsRefused) {
    // The limit lies below full scale: -0.97 passes, and 0.99 is refused although it is still
    // under 1.0.
    EXPECT_TRUE(soundc::ToPcm16({0.0f, 0.5f, -0.97f}, "ok").Ok());
    auto loud = soundc::ToPcm16({0.0f, 0.99f}, "loud");
    ASSERT_FALSE(loud.Ok());
    EXPECT_NE(loud.ErrorMessage().find("'loud' clips"), std::string::npos);
}

TEST(SoundRecipeTest, RenderingRepeatsExactly) {
    // Noise and scatter layers are used because they would differ from run to run if their
    // randomness were not repeatable.
    const Json recipe = {
        {"sounds",
         {{{"name", "n"},
           {"grades", 2},
           {"room", {{"mix", 0.2}}},
           {"layers", {{{"kind", "noise"}, {"gain", {0.1, 0.5}}}, {{"kind", "scatter"}}}}}}}};
    const soundc::Sound sound = soundc::ParseRecipe(recipe, "n.json").Value().sounds.at(0);
    EXPECT_EQ(soundc::RenderSound(sound, 1), soundc::RenderSound(sound, 1));
    // Grades count from 0, so these are both grades of the sound, and they must not come out
    // alike.
    EXPECT_NE(soundc::RenderSound(sound, 0), soundc::RenderSound(sound, 1));
}

TEST(SoundWriteTest, LeavesAnUnchangedFileUntouched) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("soundc-write-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "a.wav";
    const std::vector<std::uint8_t> bytes = soundc::EncodeWav(std::vector<std::int16_t>{1, 2, 3}, 22050);
    ASSERT_TRUE(soundc::WriteIfChanged(file, bytes, false).Value());
    // Moving the file's time back an hour makes any rewrite visible, even where file times are
    // coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(file, old);
    EXPECT_FALSE(soundc::WriteIfChanged(file, bytes, false).Value());
    EXPECT_EQ(std::filesystem::last_write_time(file), old);
    const std::vector<std::uint8_t> other = soundc::EncodeWav(std::vector<std::int16_t>{1, 2, 4}, 22050);
    // With the last argument true the difference is reported but nothing is written, as the
    // unchanged time shows. The same call with false then does write.
    EXPECT_TRUE(soundc::WriteIfChanged(file, other, true).Value());
    EXPECT_EQ(std::filesystem::last_write_time(file), old);
    EXPECT_TRUE(soundc::WriteIfChanged(file, other, false).Value());
    EXPECT_NE(std::filesystem::last_write_time(file), old);
    auto decoded = engine::AudioClip::FromWav("a", other);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    // The samples must come back exactly, so encoding and decoding lose nothing.
    EXPECT_EQ(decoded.Value()->Samples(), (std::vector<std::int16_t>{1, 2, 4}));
    std::filesystem::remove_all(dir);
}

} // namespace
