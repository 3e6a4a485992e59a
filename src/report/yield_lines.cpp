#include "report/yield_lines.h"

#include <charconv>

namespace hx::report {

namespace {

std::string number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

double yield_unit_factor(const core::Units& u, engine::YieldFigure figure) {
    switch (figure) {
        case engine::YieldFigure::coil_dia:
            return u.len_out;
        case engine::YieldFigure::rate:
            return u.rate_out;
        case engine::YieldFigure::load_1:
        case engine::YieldFigure::load_2:
            return u.load_out;
    }
    return 1;
}

std::vector<std::string> yield_lines(const engine::YieldResult& r, const core::Units& units) {
    std::vector<std::string> out;
    out.push_back("samples " + std::to_string(r.samples) + ", seed " + std::to_string(r.seed) +
                  ", yield " + number(r.yield) + " (95 % " + number(r.ci_low) + " to " +
                  number(r.ci_high) + ")");
    for (const engine::FigureStats& f : r.figures) {
        const double k = yield_unit_factor(units, f.figure);
        std::string line = std::string(engine::yield_figure_name(f.figure)) + ": mean " +
                           number(f.mean * k) + ", sd " + number(f.sd * k);
        if (f.cp) line += ", cp " + number(*f.cp) + ", cpk " + number(*f.cpk);
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace hx::report
