/*
 * Collects facts about the machine from the system, SDL and the settings into one DeviceInfo.
 * Gather drives the steps: it loads or creates the stored id first, then fills in model, system,
 * language and memory. A step that finds nothing falls back to a substitute instead of failing the
 * whole. Reading and writing the id goes through the data folder's synchronous calls, so Gather
 * can block behind work queued there.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sys/utsname.h>
#include <utility>

namespace engine {
namespace {

std::string Trim(std::string text) {
    // The parameter is unsigned because std::isspace is undefined for negative char values.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The reverse search stops at the last character that is not a space, and base() points just
    // after it. Text made only of spaces is already empty by now.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

/// A stored id is kept only when it looks like one: short printable ASCII without spaces.
bool IsUsableId(const std::string& id) {
    // Accepts 1 to 64 characters from 0x21 to 0x7E; a 36-character GUID passes.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

std::string DetectModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    // A missing file, an empty one or a blank name all move on to the machine type, as in "x86_64
    // computer".
    if (product && std::getline(product, name) && !Trim(name).empty())
        return Trim(name);
    utsname system{};
    if (uname(&system) == 0)
        return fmt::format("{} computer", system.machine);
    return "Desktop computer";
}

std::string DetectOperatingSystem() {
    utsname system{};
    if (uname(&system) == 0)
        return fmt::format("{} {}", SDL_GetPlatform(), system.release);
    return SDL_GetPlatform();
}

std::string DetectLanguageCode() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    // SDL ends the list with an entry whose language is null, so this test covers an empty list as
    // well as a failed call. The first entry is the most preferred one.
    if (locales && locales[0].language)
        code = locales[0].language;
    // One call frees the whole list, and null is allowed; code already has its own copy.
    SDL_free(locales);
    // LanguageName compares exactly against lowercase codes.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return code;
}

} // namespace

Result<std::string> DeviceInfo::LoadOrCreateDeviceId(DataFolder& folder) {
    if (folder.Exists(kDeviceIdFile)) {
        Result<std::string> stored = folder.ReadText(kDeviceIdFile);
        // Trimmed before the check, so a newline at the end of the file does not make the id
        // unusable.
        if (stored && IsUsableId(Trim(stored.Value())))
            return Trim(stored.Value());
        Log::Warning("The stored device id is unreadable; making a new one");
    }
    std::string id = crypto::NewGuid();
    // An id that could not be stored is not returned, since the next run would not find it. Gather
    // handles the error with an id for this run.
    if (Status written = folder.WriteText(kDeviceIdFile, id); !written)
        return Error{written.ErrorMessage()};
    return id;
}

std::string DeviceInfo::LanguageName(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},       {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
        {"el", "Greek"},         {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
        {"eu", "Basque"},        {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
        {"he", "Hebrew"},        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
        {"it", "Italian"},       {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
        {"lv", "Latvian"},       {"nb", "Norwegian"},  {"nl", "Dutch"},      {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
        {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
        {"zh", "Chinese"},
    };
    // Exact match only: "de" gives "German", while "DE", "de-at" and an empty code end at
    // "Unknown".
    for (const auto& [iso, name] : kNames)
        if (iso == code)
            return std::string(name);
    return "Unknown";
}

DeviceInfo DeviceInfo::Gather(DataFolder& folder, const PlatformSettings& settings) {
    DeviceInfo info;
    Result<std::string> id = LoadOrCreateDeviceId(folder);
    if (id) {
        info.deviceId = std::move(id.Value());
    } else {
        // Still unique for this run; the next run tries to store one again.
        Log::Error("{}; using a device id for this run only", id.ErrorMessage());
        info.deviceId = crypto::NewGuid();
    }
    info.model = DetectModel();
    info.operatingSystem = DetectOperatingSystem();
    info.languageCode = DetectLanguageCode();
    // Depends on languageCode being set just before.
    info.language = LanguageName(info.languageCode);
    info.ramMegabytes = SDL_GetSystemRAM();
    info.applicationId = settings.applicationId;
    info.applicationVersion = settings.applicationVersion;
    info.productName = settings.productName;
    return info;
}

} // namespace engine
