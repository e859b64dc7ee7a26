/*
 * Draws a simulation's day rows as three line panels stacked on one image and writes it as a PNG.
 * WriteChart owns the Cairo surface and context and lays out the panels. Each call to Panel gets
 * its series as a name, a colour and a function that reads one number from a day, so the same code
 * serves plain fields and computed values. Panel draws the grid first and the lines over it.
 */
#include "Chart.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <string>

namespace pelloria::sim {

namespace {

constexpr int kWidth = 1200, kHeight = 900, kMargin = 50;

struct Series {
    const char* name;
    double r, g, b;
    std::function<int(const DayRow&)> value;
};

// One panel: the series as lines over the days, scaled to the panel's largest value.
void Panel(cairo_t* cr, const Result& res, const std::vector<Series>& series, double top, double height, int fixedMax) {
    const double left = kMargin, width = kWidth - 2 * kMargin;
    int maxV = fixedMax;
    // A fixedMax of 0 or less means the scale comes from the data, with all series of the panel
    // sharing one maximum.
    if (maxV <= 0)
        for (const Series& s : series)
            for (const DayRow& d : res.rows) maxV = std::max(maxV, s.value(d));
    // Keeps the division by maxV below valid when there are no rows or all values are 0.
    maxV = std::max(maxV, 1);
    const std::size_t n = res.rows.size();
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 4; ++i) {
        const double y = top + height - height * i / 4.0;
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, left + width, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_move_to(cr, 8, y + 4);
        // Integer division rounds the label down while the grid line stays at the exact quarter: a
        // maximum of 10 is labelled 0, 2, 5, 7, 10.
        cairo_show_text(cr, std::to_string(maxV * i / 4).c_str());
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    }
    double legendX = left;
    for (const Series& s : series) {
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        cairo_set_line_width(cr, 2.5);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = left + (n > 1 ? width * i / (n - 1) : 0);
            // Values above a fixed maximum are held at the panel's top edge.
            const double y = top + height - height * std::min(s.value(res.rows[i]), maxV) / maxV;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        cairo_move_to(cr, legendX, top - 8);
        cairo_show_text(cr, s.name);
        legendX += 140;
    }
}

}  // namespace

bool WriteChart(const Result& res, const std::string& pngPath) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    // Cookies run to thousands and clovers to tens: each scale has its own panel.
    const double panel = (kHeight - 4 * kMargin) / 3.0;
    // Panels are (900 - 200) / 3, about 233 high, with tops near 50, 333 and 617.
    Panel(cr, res, {{"cookies", 0.8, 0.5, 0.1, [](const DayRow& d) { return d.cookie; }}}, kMargin, panel, 0);
    Panel(cr, res,
          {{"clovers", 0.2, 0.6, 0.2, [](const DayRow& d) { return d.clover; }},
           {"potions", 0.5, 0.2, 0.7, [](const DayRow& d) { return d.potion; }}},
          2 * kMargin + panel, panel, 0);
    Panel(cr, res,
          {{"cleared", 0.2, 0.4, 0.8, [](const DayRow& d) { return d.cleared; }},
           {"gold", 0.85, 0.65, 0.1, [](const DayRow& d) { return d.gold; }},
           {"silver", 0.55, 0.55, 0.6, [](const DayRow& d) { return d.silver; }},
           {"bronze", 0.6, 0.35, 0.15, [](const DayRow& d) { return d.bronze; }},
           {"stuck days", 0.8, 0.2, 0.2,
            [&res](const DayRow& d) {
                // A running total, recounted for each day: stuck days 3 and 5 give 1 from day 3
                // and 2 from day 5.
                int k = 0;
                for (const DayRow& e : res.rows)
                    if (e.day <= d.day) k += e.stuck;
                return k;
            }}},
          3 * kMargin + 2 * panel, panel, std::max(res.episodes, 1));
    // The days under the last panel.
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    const std::size_t n = res.rows.size();
    // About ten labels however long the run: 30 rows step by 3. The minimum of 1 keeps the loop
    // advancing below ten rows.
    for (std::size_t i = 0; i < n; i += std::max<std::size_t>(1, n / 10)) {
        const double x = kMargin + (n > 1 ? (kWidth - 2.0 * kMargin) * i / (n - 1) : 0);
        cairo_move_to(cr, x - 6, kHeight - kMargin + 20);
        cairo_show_text(cr, ("day " + std::to_string(res.rows[i].day)).c_str());
    }
    cairo_destroy(cr);
    // A surface that could not be created also fails here, so the earlier calls go unchecked.
    const bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace pelloria::sim
