// pelloria-contact: looks at the studio's world art without the game.
//   pelloria-contact world OUTDIR          labelled contact sheets of every picture, object, letter,
//                                          pet, mark, text box and icon (PNG files in OUTDIR)
//   pelloria-contact check                 the rules the world's drawings keep (exit 1 on a break)
//   pelloria-contact svg IN.svg OUT.png    one drawing rendered as the baker renders it
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "SvgRenderer.h"
#include "WorldSheets.h"
#include "platform/core/Log.h"

using namespace pelloria;

int main(int argc, char** argv) {
    CLI::App app{"Contact sheets and checks of the studio's pictures, items and text boxes."};
    app.require_subcommand(1);
    std::string assetDir = PELLORIA_ASSET_DIR;
    app.add_option("--assets", assetDir, "asset folder to read (default: the game's)");

    std::string outDir;
    auto* world = app.add_subcommand("world", "draw the contact sheets");
    world->add_option("OUTDIR", outDir, "folder for the sheets")->required();

    auto* check = app.add_subcommand("check", "check the baked world art against the scene tables");

    std::string svgIn, pngOut;
    double scale = 1.0;
    auto* svg = app.add_subcommand("svg", "render one SVG drawing to a PNG");
    svg->add_option("IN", svgIn, "the drawing")->required();
    svg->add_option("OUT", pngOut, "the PNG to write")->required();
    svg->add_option("--scale", scale, "pixels per SVG unit")->check(CLI::PositiveNumber);
    std::string figures;
    svg->add_option("--figures", figures, "folder of the figures drawn by pelloria-cast --figures (the build's <build>/figures)");
    CLI11_PARSE(app, argc, argv);

    if (*world) return contact::RenderWorldSheets(assetDir, outDir) ? 0 : 1;
    baker::SetFigureFolder(figures);
    if (*svg) return contact::RenderSvgToPng(svgIn, pngOut, scale) ? 0 : 1;
    if (*check) {
        const auto problems = contact::CheckWorldArt(assetDir);
        for (const auto& p : problems) std::printf("%s: %s\n", p.sprite.c_str(), p.cause.c_str());
        std::printf("%zu problem(s)\n", problems.size());
        return problems.empty() ? 0 : 1;
    }
    return 2;
}
