/*
 * Reads the ball looks from JSON and registers the templates from which the ball and shadow
 * factories build their objects. Register loads and checks the looks first, so a bad file
 * registers neither template. It has to succeed before a factory's Create can find its template.
 * The registered functions build a fresh object tree on each call.
 */
#include "game/billiards/BillardTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardPoolSO.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardShadowPoolSO.h"
#include "game/billiards/BillardSkin.h"
#include "game/billiards/BillardView.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

engine::Error Bad(std::string_view what) {
    return engine::Error{
        fmt::format("Failed to load ball looks '{}': {}", BillardTemplates::kContentPath, what)};
}

} // namespace

engine::Result<BillardTemplates::Looks> BillardTemplates::LoadLooks() {
    auto json = engine::Resources::LoadJson(kContentPath);
    if (!json.Ok())
        return engine::Error{json.ErrorMessage()};
    const auto& root = json.Value();
    const auto mats = root.find("mats");
    // For a root that is not an object, find returns end(), so looking up the key before this test
    // does no harm.
    if (!root.is_object() || mats == root.end() || !mats->is_array())
        return Bad("\"mats\" is missing or not a list");
    Looks looks;
    for (const auto& mat : *mats) {
        if (!mat.is_string())
            return Bad("\"mats\" holds a value that is not text");
        looks.mats.push_back(mat.get<std::string>());
    }
    // Too few looks are an error, but extra ones are accepted and kept.
    if (static_cast<int>(looks.mats.size()) < kLookCount)
        return Bad(fmt::format("\"mats\" has {} looks, {} needed", looks.mats.size(), kLookCount));
    // The shadow look is optional: if it is absent or not text, looks.shadow keeps its initial
    // value and loading still succeeds.
    if (const auto shadow = root.find("shadow"); shadow != root.end() && shadow->is_string())
        looks.shadow = shadow->get<std::string>();
    return looks;
}

engine::Status BillardTemplates::Register() {
    auto loaded = LoadLooks();
    if (!loaded.Ok())
        return engine::Error{loaded.ErrorMessage()};
    const Looks looks = std::move(loaded).Value();
    std::shared_ptr<const BillardLookBook> book = BillardLookBook::Load(looks.mats, looks.shadow);
    // The looks are captured by value because the function is called long after Register has
    // returned and its locals are gone.
    engine::Templates::Register(BillardFactorySO::kTemplatePath, [looks, book](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("Billard", parent);
        object->AddComponent<BillardPhysics>();
        Billard* ball = object->AddComponent<Billard>();
        ball->mats = looks.mats;
        engine::GameObject* skin = engine::GameObject::Create("Skin", object);
        ball->skin = skin->AddComponent<BillardSkin>();
        // All balls share this one look book through the shared pointer, so it is loaded once and
        // not per ball.
        skin->AddComponent<BillardView>()->looks = book;
        return object;
    });
    engine::Templates::Register(BillardShadowFactorySO::kTemplatePath, [looks](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("BillardShadow", parent);
        object->AddComponent<BillardShadow>();
        // Base has to be created before Blob: BillardShadow::Show takes child 1 as the part that
        // leans, and with the order swapped it would move Base instead.
        engine::GameObject::Create("Base", object);
        engine::GameObject::Create("Blob", object)->AddComponent<BillardSkin>()->SetMat(looks.shadow);
        return object;
    });
    return engine::Status::Success();
}

} // namespace game
