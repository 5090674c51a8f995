/*
 * Turns the catalogue's JSON into rows and keeps them in two forms: the ordered list and a map by
 * id for lookups. Loading runs from LoadFromResource through Parse and FromJson to SetPropDatas,
 * which drops the old map before building a new one. Errors travel back up as results, each level
 * adding its context, and OnEnable logs them.
 */
#include "game/levels/PropDataSet.h"

#include "game/records/JsonFields.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <cctype>

namespace game {
namespace {

bool IsSpace(char c) {
    // isspace is undefined for negative values, which bytes of non-ASCII text have where char is
    // signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// An absent or null field succeeds and leaves out at its default; an integer is accepted too, but
// a number in quotes is an error.
engine::Status ReadFloat(const nlohmann::ordered_json& json, std::string_view key, float& out) {
    const auto* value = jsonfields::Find(json, key);
    if (value == nullptr || value->is_null())
        return engine::Status::Success();
    if (!value->is_number())
        return engine::Error{fmt::format("\"{}\" is not a number", key)};
    out = value->get<float>();
    return engine::Status::Success();
}

} // namespace

// Narrows the range [begin, end) from both sides: "  ab " ends with begin 2 and end 4, which keeps
// "ab". Text of white space alone meets at begin == end and becomes empty.
void PropData::TrimDesc() {
    std::size_t begin = 0;
    std::size_t end = Desc.size();
    while (begin < end && IsSpace(Desc[begin]))
        ++begin;
    while (end > begin && IsSpace(Desc[end - 1]))
        --end;
    Desc = Desc.substr(begin, end - begin);
}

engine::Result<PropData> PropData::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"a prop row is not an object"};
    PropData row;
    // Every read in the list runs before FirstFailure is called, so a failed row may be partly
    // filled; it is discarded below.
    const engine::Status read = jsonfields::FirstFailure({
        jsonfields::ReadInt(json, "Id", row.Id),
        jsonfields::ReadString(json, "Name", row.Name),
        jsonfields::ReadString(json, "Icon", row.Icon),
        jsonfields::ReadString(json, "IconDisable", row.IconDisable),
        jsonfields::ReadInt(json, "UnlockLevel", row.UnlockLevel),
        jsonfields::ReadString(json, "Desc", row.Desc),
        ReadFloat(json, "Para1", row.Para1),
        jsonfields::ReadInt(json, "Cost", row.Cost),
        jsonfields::ReadInt(json, "BoughtCnt", row.BoughtCnt),
    });
    if (!read)
        return engine::Error{read.ErrorMessage()};
    row.TrimDesc();
    return row;
}

engine::Result<std::vector<PropData>> PropDataSet::Parse(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"the prop catalogue is not an object"};
    std::vector<PropData> rows;
    const auto* list = jsonfields::Find(json, "propDatas");
    // A missing or null list is a valid empty catalogue, unlike a value of the wrong type.
    if (list == nullptr || list->is_null())
        return rows;
    if (!list->is_array())
        return engine::Error{"\"propDatas\" is not an array"};
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto row = PropData::FromJson((*list)[i]);
        // One bad row rejects the whole catalogue. The index counts from zero, so the third row is
        // reported as "prop row 2".
        if (!row)
            return engine::Error{fmt::format("prop row {}: {}", i, row.ErrorMessage())};
        rows.push_back(std::move(row).Value());
    }
    return rows;
}

engine::Status PropDataSet::LoadFromResource(std::string_view path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json)
        return engine::Error{
            fmt::format("Failed to load the prop catalogue '{}': {}", path, json.ErrorMessage())};
    // Parsing finishes before anything is stored, so a failed load leaves the previous catalogue
    // and map in place.
    auto rows = Parse(json.Value());
    if (!rows)
        return engine::Error{
            fmt::format("Failed to load the prop catalogue '{}': {}", path, rows.ErrorMessage())};
    SetPropDatas(std::move(rows).Value());
    return engine::Status::Success();
}

void PropDataSet::SetPropDatas(std::vector<PropData> datas) {
    propDatas = std::move(datas);
    // BuildDictionary returns early while a map exists, so without this reset lookups would keep
    // answering from the old rows.
    propDataDic.reset();
    BuildDictionary();
}

void PropDataSet::OnEnable() {
    if (!propDatas && Name() == kResourcePath) {
        if (const engine::Status loaded = LoadFromResource(Name()); !loaded)
            engine::Log::Error("{}", loaded.ErrorMessage());
    }
    // Needed for rows assigned directly to propDatas; after a successful load the map exists and
    // this does nothing. After a failed load both stay unset.
    BuildDictionary();
}

void PropDataSet::BuildDictionary() {
    if (!propDatas || propDataDic)
        return;
    std::map<std::int32_t, PropData> dic;
    for (const PropData& data : *propDatas)
        dic[data.Id] = data;
    propDataDic = std::move(dic);
}

// Once the map exists it alone answers, so rows changed directly in propDatas stay unseen until
// SetPropDatas runs.
bool PropDataSet::TryGetPropData(std::int32_t id, PropData& propData) const {
    if (propDataDic) {
        if (auto it = propDataDic->find(id); it != propDataDic->end()) {
            propData = it->second;
            return true;
        }
    } else if (propDatas) {
        // Set by hand and not enabled yet: the last entry of the id is the one the map would keep.
        for (auto it = propDatas->rbegin(); it != propDatas->rend(); ++it) {
            if (it->Id == id) {
                propData = *it;
                return true;
            }
        }
    }
    // Overwrites whatever the caller passed in, so a miss cannot leave an earlier prop's data
    // behind.
    propData = {};
    return false;
}

const std::vector<PropData>& PropDataSet::GetPropDataLst() const {
    // Static so that the returned reference stays valid after the call.
    static const std::vector<PropData> empty;
    return propDatas ? *propDatas : empty;
}

} // namespace game
