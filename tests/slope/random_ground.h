#pragma once
// Random grounds for the circular-slip tests: a surface of a few segments (sometimes a
// vertical step), one to three layers with straight bottoms, a water line or ru or none,
// a surcharge, a line load, kh and either direction; a small search.

#include <random>
#include <vector>

#include "slope/ground.h"

namespace stelvar::slope {

inline Ground RandomGround(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * u(rng); };
    Ground g;
    std::vector<Point> surface;
    double x = pick(-20, 0);
    const int n = 2 + static_cast<int>(u(rng) * 5);
    bool stepped = false;
    for (int i = 0; i < n; ++i) {
        surface.push_back({x, pick(0, 30)});
        stepped = !stepped && u(rng) < 0.15;  // sometimes a vertical step, never two at one x
        x += stepped ? 0.0 : pick(0.5, 20);
    }
    g.Surface = Polyline(surface);
    const int layers = 1 + static_cast<int>(u(rng) * 3);
    for (int l = 0; l < layers; ++l) {
        Layer layer{"層", pick(0, 25), pick(0, 25), u(rng) < 0.3 ? 0.0 : pick(0, 80), u(rng) < 0.2 ? 0.0 : pick(0, 45),
                    std::nullopt};
        if (l + 1 < layers || u(rng) < 0.5)
            layer.Bottom = Polyline({{pick(-20, 10), pick(-15, 25)}, {pick(20, 60), pick(-15, 25)}});
        g.Layers.push_back(layer);
    }
    const double w = u(rng);
    if (w < 0.3) {
        g.WaterTable.Kind = WaterKind::Piezometric;
        g.WaterTable.Line = Polyline({{pick(-20, 10), pick(-5, 35)}, {pick(20, 60), pick(-5, 35)}});
    } else if (w < 0.5) {
        g.WaterTable.Kind = WaterKind::Ru;
        g.WaterTable.Ru = pick(0, 0.9);
    }
    if (u(rng) < 0.5) {
        const double a = pick(-20, 60);
        g.Surcharges.push_back({a, a + pick(0.1, 20), pick(0, 100)});
    }
    if (u(rng) < 0.3) g.LineLoads.push_back({pick(-20, 60), pick(0, 500)});
    g.Kh = u(rng) < 0.5 ? 0.0 : pick(0, 0.5);
    g.Dir = static_cast<Direction>(static_cast<int>(u(rng) * 3));
    g.Search.Nx = g.Search.Ny = 5;
    g.Search.Nr = 5;
    g.Search.Refine = 2;
    return g;
}

}  // namespace stelvar::slope
