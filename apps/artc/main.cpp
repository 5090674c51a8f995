// The art tool: rasterises the game's SVG art in content-src/art/ into the PNG files under content/ that
// the game loads. A file whose bytes would not change is left untouched, time included, so a build of an
// unchanged tree writes nothing into the checkout.

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// One picture of the manifest: its SVG source, the PNG it becomes and the size in pixels.
struct ArtEntry {
    std::string source;
    std::string output;
    int width = 0;
    int height = 0;
};

// Lets unique_ptr release a cairo surface on each return path of Rasterise. The two structs below
// do the same for the drawing context and the SVG handle.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// The handle is a GObject, so it is released by dropping the one reference that loading it gave,
// not by delete or free.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// All or nothing: the first bad entry fails the whole manifest, so Build renders no picture from a
// half-valid list. An empty array is valid and gives an empty list.
engine::Result<std::vector<ArtEntry>> ReadManifest(const fs::path& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text)
        return engine::Error{text.ErrorMessage()};
    // The last argument turns exceptions off: bad syntax comes back as a discarded value, which
    // the next test catches.
    nlohmann::json json = nlohmann::json::parse(text.Value(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return engine::Error{fmt::format("Failed to read '{}': not a JSON array", path.string())};
    std::vector<ArtEntry> entries;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& row = json[i];
        ArtEntry entry;
        // The order of the tests matters. value() throws on anything but an object, so is_object
        // comes first, and an absent key falls back to null, which fails its type test. The array
        // and its length are checked before the two numbers are indexed. The index in the message
        // counts from 0.
        if (!row.is_object() || !row.value("svg", nlohmann::json()).is_string() ||
            !row.value("png", nlohmann::json()).is_string() ||
            !row.value("size", nlohmann::json()).is_array() || row["size"].size() != 2 ||
            !row["size"][0].is_number_integer() || !row["size"][1].is_number_integer())
            return engine::Error{fmt::format("Failed to read '{}': entry {} needs \"svg\", \"png\" and "
                                             "\"size\" [width, height]",
                                             path.string(), i)};
        // Indexing a const object needs the key to be present, so these reads depend on the tests
        // above.
        entry.source = row["svg"].get<std::string>();
        entry.output = row["png"].get<std::string>();
        entry.width = row["size"][0].get<int>();
        entry.height = row["size"][1].get<int>();
        // Both ends are allowed: 1 and 4096 pass, 0 and 4097 fail. At four bytes a pixel the
        // largest picture takes 4096 x 4096 x 4 bytes, which is 64 MiB.
        if (entry.width <= 0 || entry.height <= 0 || entry.width > 4096 || entry.height > 4096)
            return engine::Error{fmt::format("Failed to read '{}': entry '{}' has a size outside 1..4096",
                                             path.string(), entry.source)};
        // Build joins this path to the content folder, and joining an absolute path would replace
        // the folder altogether. The search for two dots is on plain text, so a name such as
        // "a..b.png" is refused too.
        if (fs::path(entry.output).is_absolute() || entry.output.find("..") != std::string::npos)
            return engine::Error{fmt::format("Failed to read '{}': output '{}' leaves the content folder",
                                             path.string(), entry.output)};
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Cairo hands over the encoded PNG in pieces, one call after another. The closure is the string
// given to the write call in Rasterise, and each piece is added to its end.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Renders the SVG scaled to fill the requested size and answers the PNG bytes.
engine::Result<std::string> Rasterise(const fs::path& svg, int width, int height) {
    // Must be null before it is passed in. A failing call points it at an error that this function
    // then owns and has to free.
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_file(svg.c_str(), &error));
    if (!handle) {
        // The message is copied before the error is freed, since the text belongs to the error.
        std::string reason = error != nullptr ? error->message : "unknown error";
        if (error != nullptr)
            g_error_free(error);
        return engine::Error{fmt::format("Failed to read '{}': {}", svg.string(), reason)};
    }
    // A new image surface starts fully transparent, so whatever the SVG leaves unpainted stays
    // transparent in the PNG.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    // The error pointer is still null here, because a failed load has already returned.
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        std::string reason = error != nullptr ? error->message : "unknown error";
        if (error != nullptr)
            g_error_free(error);
        return engine::Error{fmt::format("Failed to render '{}': {}", svg.string(), reason)};
    }
    // Finishes any pending drawing before the pixels are read for encoding.
    cairo_surface_flush(surface.get());
    std::string png;
    if (cairo_surface_write_to_png_stream(surface.get(), &AppendBytes, &png) != CAIRO_STATUS_SUCCESS)
        return engine::Error{fmt::format("Failed to encode '{}' as PNG", svg.string())};
    return png;
}

// With check set, writes nothing and fails naming every picture whose committed bytes differ.
int Build(const fs::path& sourceDir, const fs::path& contentDir, bool check) {
    auto entries = ReadManifest(sourceDir / "manifest.json");
    if (!entries) {
        engine::Log::Error("{}", entries.ErrorMessage());
        return 1;
    }
    // Counts rewritten files in a build, but differing pictures when checking.
    int written = 0;
    for (const ArtEntry& entry : entries.Value()) {
        // A picture that cannot be rendered ends the run in either mode. In a build, the pictures
        // written before it stay written.
        auto png = Rasterise(sourceDir / entry.source, entry.width, entry.height);
        if (!png) {
            engine::Log::Error("{}", png.ErrorMessage());
            return 1;
        }
        if (check) {
            auto committed = engine::ReadWholeFile(contentDir / entry.output);
            // A PNG that cannot be read counts as differing, so a picture never built fails the
            // check as well. The loop goes on, so one run reports all the differences.
            if (!committed || committed.Value() != png.Value()) {
                engine::Log::Error("'{}' is not what '{}' renders to: run the build to renew it",
                                   (contentDir / entry.output).string(), entry.source);
                ++written;
            }
            continue;
        }
        auto changed = engine::WriteFileIfChanged(contentDir / entry.output, png.Value());
        if (!changed) {
            engine::Log::Error("{}", changed.ErrorMessage());
            return 1;
        }
        written += changed.Value() ? 1 : 0;
    }
    // The count becomes the exit code: 0 when nothing differs, 1 for one difference or more.
    if (check)
        return written == 0 ? 0 : 1;
    engine::Log::Info("art: {} pictures, {} rewritten", entries.Value().size(), written);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Rasterises the game's SVG art into its packaged PNG files"};
    app.name("artc");
    std::string sourceDir = "content-src/art";
    std::string contentDir = "content";
    app.add_option("--src", sourceDir, "Folder with manifest.json and the SVG files")->capture_default_str();
    app.add_option("--out", contentDir, "Content folder the PNG paths are relative to")
        ->capture_default_str();
    bool check = false;
    app.add_flag("--check", check, "Write nothing; fail if a committed picture differs from its source");
    // Returns from main at once for --help or bad arguments, so Build runs only with parsed
    // options.
    CLI11_PARSE(app, argc, argv);
    return Build(sourceDir, contentDir, check);
}
