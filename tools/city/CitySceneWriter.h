#pragma once

#include <string>

#include "tools/city/CityPlan.h"

namespace city {

// The plan as the game's scene data: one template, `City/City`, holding the ground, the sea
// and its wall, the streets, the blocks with their buildings and street furniture, the parks
// and the lanes traffic follows. Each block, park and piece of street is drawn merged.
class CitySceneWriter {
  public:
    explicit CitySceneWriter(const CityPlan& plan) : plan_(plan) {}
    // The template file's text, the same bytes for the same plan.
    std::string text() const;
    // `City/Skyline`: the same city to be looked at and nothing more, as the menu's view of
    // it, a small part of the city's cost to load and draw. The ground, the sea, and each
    // district's pavements, buildings and rooftop pieces as plain boxes, merged.
    std::string skylineText() const;

  private:
    const CityPlan& plan_;
};

}  // namespace city
