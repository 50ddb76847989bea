/*
 * Produces the whole asset folder in one pass: atlases, font tables, sounds, icons, licence texts
 * and a JSON manifest. Run opens the fonts, empties the generated folders, then lets the art
 * classes register their pieces with named atlases. Registering and drawing are separate steps, so
 * the fonts and art that pieces refer to must stay alive until the atlases have been written. The
 * manifest is assembled from names and entries gathered along the way and goes out last, after the
 * files it lists. Failures surface as exceptions that end the run.
 */
#include "tools/bake/Baker.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "tools/bake/AssetNames.h"
#include "tools/bake/Atlas.h"
#include "tools/bake/BackdropArt.h"
#include "tools/bake/ButtonArt.h"
#include "tools/bake/DigitArt.h"
#include "tools/bake/EffectArt.h"
#include "tools/bake/EmblemArt.h"
#include "tools/bake/EmojiFont.h"
#include "tools/bake/FontArt.h"
#include "tools/bake/IconArt.h"
#include "tools/bake/Json.h"
#include "tools/bake/PanelArt.h"
#include "tools/bake/SoundBank.h"
#include "tools/bake/TextFace.h"
#include "tools/bake/TileArt.h"
#include "tools/bake/WavFile.h"

namespace bake {

namespace {

// The paths below are built from this one. Objects in one source file are initialised in order of
// definition, so it has to stay above them.
const std::filesystem::path kFontFolder = "/usr/share/fonts/truetype";
const std::filesystem::path kEmojiFont = kFontFolder / "noto/NotoColorEmoji.ttf";
const std::filesystem::path kSansFont = kFontFolder / "dejavu/DejaVuSans.ttf";
const std::filesystem::path kSansBoldFont = kFontFolder / "dejavu/DejaVuSans-Bold.ttf";

// The licence texts of the two font packages the art is drawn from.
const std::vector<std::pair<std::filesystem::path, std::string>> kLicences = {
    {"/usr/share/doc/fonts-noto-color-emoji/copyright", "fonts-noto-color-emoji.txt"},
    {"/usr/share/doc/fonts-dejavu-core/copyright", "fonts-dejavu-core.txt"},
};

// Writes one sound and completes its manifest entry.
Json WriteSound(const std::filesystem::path& out, const std::string& name, const SoundBuffer& sound,
                Json entry = Json::MakeObject()) {
    // One relative string serves both the write path and the manifest, so the two cannot disagree:
    // a clip named "pop" gives sounds/pop.wav. The folder must already exist, which PrepareFolders
    // sees to.
    const std::string file = "sounds/" + name + ".wav";
    WavFile::Write(out / file, sound.Samples());
    entry.Set("name", name);
    entry.Set("file", file);
    entry.Set("length", sound.Seconds());
    return entry;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream stream(file, std::ios::binary);
    stream << text;
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

// Only the generated folders are emptied, so a piece that was renamed leaves no stale file behind
// while hand-written files beside them stay.
void Baker::PrepareFolders() const {
    // remove_all accepts a folder that does not exist, so a first run works too, and
    // create_directories also makes out_ itself if needed.
    for (const char* folder : {"atlases", "fonts", "sounds", "licences"}) {
        std::filesystem::remove_all(out_ / folder);
        std::filesystem::create_directories(out_ / folder);
    }
}

void Baker::CopyLicences() const {
    for (const auto& [source, name] : kLicences) {
        // The error_code overload reports failure without throwing, so the message below can name
        // the licence concerned.
        std::error_code error;
        std::filesystem::copy_file(source, out_ / "licences" / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            throw std::runtime_error("cannot copy the licence " + source.string() + ": " + error.message());
        }
    }
}

void Baker::Run() {
    // Fonts are opened before PrepareFolders deletes anything, so a font that fails to open leaves
    // the previous output in place.
    EmojiFont emoji(kEmojiFont);
    const TextFace sans(kSansFont);
    const TextFace sansBold(kSansBoldFont);
    PrepareFolders();

    Atlas tiles("tiles");
    TileArt(emoji).AddTo(tiles);

    Atlas digits("digits");
    // This temporary may go before the digits are drawn: its callbacks hold copies of their digit
    // set and a pointer to sansBold, which lives until Run returns.
    DigitArt(sansBold).AddTo(digits);

    // A light caption face with a soft shadow, and a bold golden face with a dark outline for titles.
    Atlas fontAtlas("fonts");
    const std::vector<FontArt> fonts = {
        FontArt(std::string(kFontNames[0]), sans, 22,
                {Colour::Hex(0xFFFFFF), Colour::Hex(0xEAF4FF), Colour::Hex(0x2B3A67, 0.9), 1.2,
                 Colour::Hex(0x10183A, 0.35), 1.6}),
        FontArt(std::string(kFontNames[1]), sansBold, 24,
                {Colour::Hex(0xFFFBD6), Colour::Hex(0xFFB81F), Colour::Hex(0x5C2A00), 2.4,
                 Colour::Hex(0x2E1500, 0.4), 1.8}),
    };
    for (const FontArt& font : fonts) {
        font.AddTo(fontAtlas);
    }

    // The art objects outlive their atlases: pieces are drawn when an atlas is written.
    const ButtonArt buttonArt(emoji, sansBold);
    EmblemArt emblemArt(emoji, sansBold);
    Atlas ui("ui");
    buttonArt.AddTo(ui);
    emblemArt.AddTo(ui);

    Atlas panels("panels");
    PanelArt::AddPanelsTo(panels);
    PanelArt::AddPopupRowsTo(panels, sansBold);
    Atlas pages("pages");
    BackdropArt::AddPagesTo(pages);
    Atlas surrounds("surrounds", BackdropArt::kSurroundPixelsPerDesignUnit);
    BackdropArt::AddSurroundsTo(surrounds);

    EffectArt effectArt(emoji);
    Atlas effects("effects");
    effectArt.AddTo(effects);

    // The order of this list is also the order of the names in the manifest.
    std::vector<Atlas*> atlases = {&tiles, &digits, &fontAtlas, &ui, &panels, &pages, &surrounds, &effects};
    Json atlasNames = Json::MakeArray();
    for (Atlas* atlas : atlases) {
        atlas->Write(out_ / "atlases");
        atlasNames.Push(atlas->Name());
    }
    Json fontNames = Json::MakeArray();
    for (const FontArt& font : fonts) {
        WriteText(out_ / "fonts" / (font.Name() + ".json"), font.Table(fontAtlas.Name()).Dump());
        fontNames.Push(font.Name());
    }
    Json sounds = Json::MakeArray();
    for (const SoundClip& clip : SoundBank::Effects()) {
        // Effects carry an id besides the fields WriteSound adds; the music entry below starts
        // from an empty object and has none.
        Json id = Json::MakeObject();
        id.Set("id", clip.id);
        sounds.Push(WriteSound(out_, clip.name, clip.sound, std::move(id)));
    }
    Json music = WriteSound(out_, "music", SoundBank::Music());
    for (const IconLook& look : IconArt::kIcons) {
        IconArt(emoji, look).Write(out_);
    }
    CopyLicences();

    Json manifest = Json::MakeObject();
    manifest.Set("version", 1);
    manifest.Set("pixelsPerUnit", static_cast<int>(kPixelsPerDesignUnit * kDesignUnitsPerWorldUnit));
    manifest.Set("atlases", std::move(atlasNames));
    manifest.Set("fonts", std::move(fontNames));
    manifest.Set("sounds", std::move(sounds));
    manifest.Set("music", std::move(music));
    WriteText(out_ / "manifest.json", manifest.Dump());
}

}  // namespace bake
