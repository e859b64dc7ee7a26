/*
 * Finds the named colour that looks closest to a given one, rather than the one whose RGB numbers
 * lie closest. A colour goes through ToLab, DeltaE2000 measures it against the Lab value of each
 * table entry, and the smallest difference picks the key that Name translates. The table's Lab
 * values are worked out once, on first use, and kept in table order, so one index serves both
 * lists.
 */
#include "app/palette/ColorNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/i18n/Localization.h"

namespace pelloria {

namespace {

// One table entry: the last part of its translation key, and its colour as 0xRRGGBB. NearestKey
// puts "ColourName/" before the key, so renaming an entry also changes which translation is looked
// up.
struct Named {
    const char* key;
    std::uint32_t rgb;
};

// Hand-picked so that skin, hair and clothes colours each have a few near neighbours.
constexpr Named kNamed[] = {
    {"Black", 0x1A1A1A},
    {"Charcoal", 0x36454F},
    {"Graphite", 0x4B4B50},
    {"DimGray", 0x696969},
    {"Gray", 0x8C8C8C},
    {"Silver", 0xBFBFC4},
    {"LightGray", 0xD6D6D6},
    {"Snow", 0xF5F5F2},
    {"White", 0xFFFFFF},
    {"Ivory", 0xFFFCE8},
    {"Cream", 0xFFF3D1},
    {"Linen", 0xF6ECDD},
    {"Beige", 0xE8D6B3},
    {"Sand", 0xD8C097},
    {"Khaki", 0xC3B07C},
    {"Taupe", 0x8B7D6B},
    {"Porcelain", 0xFBEAE1},
    {"Peach", 0xFFCBA4},
    {"Apricot", 0xF8B98B},
    {"Honey", 0xE8AE68},
    {"Caramel", 0xC68642},
    {"Tan", 0xC9A07A},
    {"Bronze", 0xA9713F},
    {"Cinnamon", 0x9C5A2E},
    {"Chestnut", 0x7B3F24},
    {"Cocoa", 0x6B4431},
    {"Mocha", 0x5D4037},
    {"Espresso", 0x3E2A22},
    {"Mahogany", 0x6E2A1E},
    {"Walnut", 0x5A3D2B},
    {"Brown", 0x8B5A2B},
    {"Copper", 0xB8652F},
    {"Rust", 0xA8451E},
    {"Ginger", 0xC4652B},
    {"Auburn", 0x8F3B1B},
    {"Terracotta", 0xD0704E},
    {"Coral", 0xFF7F6A},
    {"Salmon", 0xF4907A},
    {"Tomato", 0xF0503A},
    {"Scarlet", 0xE8221B},
    {"Red", 0xD9202E},
    {"Cherry", 0xC2183F},
    {"Crimson", 0xB0153A},
    {"Ruby", 0x9B1B30},
    {"Wine", 0x722F37},
    {"Burgundy", 0x5C1A2B},
    {"Maroon", 0x6A1B1B},
    {"Raspberry", 0xD1346B},
    {"Rose", 0xE8507F},
    {"Watermelon", 0xF36A7F},
    {"HotPink", 0xFF5AA5},
    {"Pink", 0xFF9EC4},
    {"BubbleGum", 0xFFB7D5},
    {"BabyPink", 0xFCD5E2},
    {"Blush", 0xF2B5B5},
    {"DustyRose", 0xC88C92},
    {"Mauve", 0xB784A7},
    {"Orchid", 0xD27FD0},
    {"Magenta", 0xE0219B},
    {"Fuchsia", 0xC2187F},
    {"Plum", 0x8E4585},
    {"Grape", 0x6A2C8A},
    {"Purple", 0x7E3FB8},
    {"Violet", 0x8F5BE0},
    {"Amethyst", 0x9966CC},
    {"Lavender", 0xB9A3E3},
    {"Lilac", 0xC9A7F0},
    {"Wisteria", 0xD8C8F4},
    {"Thistle", 0xE0CCE6},
    {"Eggplant", 0x4B2A48},
    {"Indigo", 0x3B2D7A},
    {"Midnight", 0x1E2147},
    {"Navy", 0x1F2A5C},
    {"RoyalBlue", 0x3556C9},
    {"Cobalt", 0x1F4FB8},
    {"Sapphire", 0x1E4A9C},
    {"Blue", 0x2F6FE0},
    {"Cornflower", 0x6D95EA},
    {"Periwinkle", 0x9AA8F0},
    {"Denim", 0x4A6FA5},
    {"SteelBlue", 0x4F7BA8},
    {"SlateBlue", 0x6A74A8},
    {"Ocean", 0x1E6E9E},
    {"Azure", 0x2F8FE8},
    {"Sky", 0x6DB4EE},
    {"BabyBlue", 0xA8D8F8},
    {"Powder", 0xC6DDF0},
    {"Ice", 0xDDF0F8},
    {"Cerulean", 0x2A9FD6},
    {"Cyan", 0x19C5E6},
    {"Turquoise", 0x34C6C0},
    {"Aqua", 0x7FE3E0},
    {"Teal", 0x1F8A8A},
    {"Peacock", 0x1D6F73},
    {"Petrol", 0x2A5961},
    {"Jade", 0x3AA67A},
    {"Emerald", 0x1FA260},
    {"Green", 0x2E9E4F},
    {"Kelly", 0x4CBB17},
    {"Grass", 0x63B33E},
    {"Lime", 0x9CD836},
    {"Chartreuse", 0xB8E03A},
    {"Mint", 0x8EDFC6},
    {"Seafoam", 0xA7E8C8},
    {"Pistachio", 0xB5D98F},
    {"Sage", 0x9CAF88},
    {"Celadon", 0xACE1AF},
    {"Olive", 0x7D7A2E},
    {"Moss", 0x6B7A3A},
    {"Army", 0x4F5A2F},
    {"Forest", 0x2C5E33},
    {"Pine", 0x234F3A},
    {"HunterGreen", 0x2F4A35},
    {"Avocado", 0x5E7A2A},
    {"LightGreen", 0x9EEB66},
    {"Lemon", 0xFFF05A},
    {"Yellow", 0xFFD93D},
    {"Butter", 0xFFE28A},
    {"Vanilla", 0xF7EBB0},
    {"Canary", 0xFFEE70},
    {"Sunflower", 0xFFC82E},
    {"Mustard", 0xD9AA2B},
    {"Gold", 0xF5B942},
    {"Amber", 0xF0A020},
    {"Saffron", 0xF4A81D},
    {"Marigold", 0xF29A1E},
    {"Orange", 0xFF8C1A},
    {"Tangerine", 0xFF7A2E},
    {"Pumpkin", 0xE8701E},
    {"Persimmon", 0xE85A2A},
    {"Cantaloupe", 0xFFB37A},
    {"Ochre", 0xC98A2E},
    {"Wheat", 0xE8CF9C},
    {"Blonde", 0xF0D58C},
    {"Platinum", 0xE6E2D6},
    {"Ash", 0xB7B2A8},
    {"Slate", 0x5E6A78},
    {"Pewter", 0x8A8F96},
    {"Smoke", 0x7A7F86},
    {"Pearl", 0xEFE9E1},
    {"Champagne", 0xF2E0C0},
    {"RoseGold", 0xDDA08E},
    {"Lagoon", 0x3FB8AF},
    {"Berry", 0x8A2A5E},
    {"Flamingo", 0xF78DA7},
    {"Candy", 0xFF6FA8},
    {"Cotton", 0xF3E7EE},
    {"Heather", 0xA58FB0},
    {"Storm", 0x4E5968},
    {"DeepDenim", 0x2D4A7A},
    {"Sea", 0x2E8B7A},
    {"Cactus", 0x5B8A5A},
    {"Honeydew", 0xE6F5D3},
};

// Out of range or not a number reads as the nearest channel value there is.
double Channel(float c) { return std::isfinite(c) ? std::clamp(static_cast<double>(c), 0.0, 1.0) : 0.0; }
// Undoes the sRGB curve so that the channels can be added up as light: 0.5 becomes about 0.214.
// Dark values up to 0.04045 lie on the curve's straight piece.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// The cube root of CIELAB, with a straight line for small values, where the root would be too
// steep. The two pieces meet at t = d * d * d, about 0.00886, where both give 6/29.
double F(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
}

// Built by the first call and shared by the later ones. Entry i belongs to kNamed[i], which
// NearestKey relies on when it turns the best index back into a key.
const std::vector<Lab>& TableLab() {
    static const std::vector<Lab> labs = [] {
        std::vector<Lab> out;
        for (const Named& n : kNamed) {
            // Crimson, 0xB0153A, splits into 0xB0, 0x15 and 0x3A, which is 176, 21 and 58, each
            // then divided by 255.
            const Color c{static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                          static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f};
            out.push_back(ColorNames::ToLab(c));
        }
        return out;
    }();
    return labs;
}

}  // namespace

std::size_t ColorNames::Count() { return std::size(kNamed); }

Lab ColorNames::ToLab(const Color& rgb) {
    const double r = Linear(Channel(rgb.r));
    const double g = Linear(Channel(rgb.g));
    const double b = Linear(Channel(rgb.b));
    // The divisors are the D65 white point and each row of factors adds up to its own, so white
    // gives x, y and z of about 1 and ends as L 100 with a and b near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = F(x), fy = F(y), fz = F(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Takes the differences in lightness, chroma and hue, divides each by a weight for how strongly
// the eye notices it there, and joins them with one cross term that matters for blues. Equal
// colours give 0.
double ColorNames::DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double pi = std::numbers::pi;
    const auto deg = [](double rad) { return rad * 180.0 / pi; };
    const auto rad = [](double d) { return d * pi / 180.0; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2.0;
    const double c7 = std::pow(cMean, 7.0);
    // Greyish pairs get their a axis stretched: at a mean chroma of 0, g is 0.5 and a grows by
    // half, while for strong colours g falls towards 0. Adding 25^7 also keeps the division
    // defined when both colours are pure grey.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // Hue is an angle, so the short way round counts: from 350 to 20 degrees dh is -330, which
    // becomes 30. A pure grey has no hue, so dh stays 0 for it.
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lMean = (p.L + q.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    // The mean must lie on the short arc too: 350 and 20 are 330 apart and add up to 370, so the
    // mean is 5 and not 185. With a pure grey in the pair the sum is kept, because the grey's hue
    // counts as 0 and the sum is already the other colour's hue.
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0) {
            hMean /= 2.0;
        } else {
            hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    // Lightness differences count in full around L 50 and less towards both ends: at a mean of
    // 100, sl is about 1.75.
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    // dTheta peaks at 30 for a mean hue of 275 and fades on both sides. That keeps rt between
    // about -1.74 and 0, so the sum under the last square root cannot go negative.
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

std::string ColorNames::NearestKey(const Color& rgb) {
    const Lab lab = ToLab(rgb);
    const std::vector<Lab>& table = TableLab();
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double d = DeltaE2000(lab, table[i]);
        // Strictly less, so the earlier entry of the table wins a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return std::string("ColourName/") + kNamed[best].key;
}

std::string ColorNames::Name(const Color& rgb) { return Tr(NearestKey(rgb)); }

}  // namespace pelloria
