/*
 * Runs a whole build: reads the recipes and the cue table, renders the clips and writes the files
 * that differ. BuildSounds does all reading and checking of the JSON before it creates a Writer,
 * so a bad recipe or cue table leaves the content folder untouched. Samples then pass through
 * PutSamples, which encodes them, to Put, which writes or compares through WriteIfChanged and
 * records the outcome in the report.
 */
#include "apps/soundc/SoundBuild.h"

#include "engine/platform/AtomicFile.h"

#include "apps/soundc/CueList.h"
#include "apps/soundc/Recipe.h"
#include "apps/soundc/Synth.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace soundc {
namespace {

using Json = nlohmann::ordered_json;
using engine::Error;
using engine::Result;
namespace fs = std::filesystem;

constexpr const char* kCueTable = "cues.json";

Result<Json> ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Error{fmt::format("Failed to read '{}'", file.string())};
    // With exceptions off, a syntax error gives a discarded value, tested next, instead of a
    // throw.
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded())
        return Error{fmt::format("Failed to read '{}': not valid JSON", file.string())};
    return json;
}

struct Recipes {
    std::vector<Sound> sounds;
    std::vector<Track> tracks;
    ClipCatalogue clips;
};

Result<Recipes> ReadRecipes(const fs::path& sourceDir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(sourceDir))
        if (entry.path().extension() == ".json" && entry.path().filename() != kCueTable)
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the build order, the report and the first
    // error the same from run to run.
    std::sort(files.begin(), files.end());
    Recipes recipes;
    for (const auto& file : files) {
        auto json = ReadJson(file);
        if (!json)
            return Error{json.ErrorMessage()};
        auto recipe = ParseRecipe(json.Value(), file.filename().string());
        if (!recipe)
            return Error{recipe.ErrorMessage()};
        for (auto& sound : recipe.Value().sounds)
            recipes.sounds.push_back(std::move(sound));
        for (auto& track : recipe.Value().tracks)
            recipes.tracks.push_back(std::move(track));
    }
    // Sounds and tracks share one set of names because both become .wav files in the same folder.
    // emplace refuses a name already present, which reveals the duplicate.
    for (const auto& sound : recipes.sounds)
        if (!recipes.clips.emplace(sound.name, sound.grades).second)
            return Error{fmt::format("Two recipes make the sound '{}'", sound.name)};
    for (const auto& track : recipes.tracks)
        if (!recipes.clips.emplace(track.name, 1).second)
            return Error{fmt::format("Two recipes make the sound '{}'", track.name)};
    return recipes;
}

class Writer {
public:
    Writer(fs::path audioDir, bool dryRun) : m_audioDir(std::move(audioDir)), m_dryRun(dryRun) {}
    engine::Status Put(const std::string& file, std::span<const std::uint8_t> bytes) {
        auto wrote = WriteIfChanged(m_audioDir / file, bytes, m_dryRun);
        if (!wrote)
            return Error{wrote.ErrorMessage()};
        (wrote.Value() ? m_report.written : m_report.unchanged).push_back("Audio/" + file);
        return engine::Status::Success();
    }
    // Conversion comes first, so a clip that ToPcm16 refuses is not written.
    engine::Status PutSamples(const std::string& name, const std::vector<float>& samples) {
        auto pcm = ToPcm16(samples, name);
        if (!pcm)
            return Error{pcm.ErrorMessage()};
        return Put(name + ".wav", EncodeWav(pcm.Value(), kSampleRate));
    }
    BuildReport& Report() { return m_report; }

private:
    fs::path m_audioDir;
    bool m_dryRun;
    BuildReport m_report;
};

// Low byte first, as WAV requires, whatever the byte order of the host: Put32 of 16 gives 10 00 00
// 00 in hex.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    const auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: 3 samples make 6 data
    // bytes, a size of 42 and a file of 50.
    Put32(out, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second (44100 at a rate of 22050), followed by bytes per sample and bits per
    // sample.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    tag("data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

Result<bool> WriteIfChanged(const fs::path& file, std::span<const std::uint8_t> bytes, bool dryRun) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (dryRun) {
        auto existing = engine::ReadWholeFile(file);
        // A file that can't be read, such as one not made yet, counts as changed.
        return !existing || existing.Value() != text;
    }
    return engine::WriteFileIfChanged(file, text);
}

Result<BuildReport> BuildSounds(const fs::path& sourceDir, const fs::path& contentDir, bool dryRun) {
    auto recipes = ReadRecipes(sourceDir);
    if (!recipes)
        return Error{recipes.ErrorMessage()};
    auto table = ReadJson(sourceDir / kCueTable);
    if (!table)
        return Error{table.ErrorMessage()};
    // The catalogue must be complete by now, since the cue list is checked against it.
    auto cueList = BuildCueList(table.Value(), recipes.Value().clips);
    if (!cueList)
        return Error{fmt::format("Cue table '{}': {}", kCueTable, cueList.ErrorMessage())};

    Writer writer(contentDir / "Audio", dryRun);
    for (const Sound& sound : recipes.Value().sounds)
        for (int grade = 0; grade < sound.grades; ++grade)
            if (auto s = writer.PutSamples(sound.GradeName(grade), RenderSound(sound, grade)); !s)
                return Error{s.ErrorMessage()};
    for (const Track& track : recipes.Value().tracks)
        if (auto s = writer.PutSamples(track.name, RenderTrack(track)); !s)
            return Error{s.ErrorMessage()};
    // The list goes out last, so a clip that fails above leaves the old Sounds.json in place,
    // though clips written before it stay.
    const std::string text = cueList.Value().dump(2) + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (auto s = writer.Put("Sounds.json", bytes); !s)
        return Error{s.ErrorMessage()};
    return std::move(writer.Report());
}

} // namespace soundc
