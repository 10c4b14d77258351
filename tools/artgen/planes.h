// The drawing of each of the game's planes.
#pragma once

#include "tools/artgen/art_sources.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/typography.h"
#include "tools/artgen/words.h"

namespace artgen {

struct ArtKit {
  const ArtSources& art;
  Typefaces type;
  const Words& words;  // the language the planes with words are drawn in
};

// The planes that carry words, drawn once for each language.
Picture DrawSpriteSheet(const ArtKit& kit);  // 2000, masked by 2200
Picture DrawScorePlate(const ArtKit& kit);   // 2001
Picture DrawAtoms(const ArtKit& kit);        // 2002, masked by 2202
Picture DrawTitle(const ArtKit& kit);        // 2003
Picture DrawPlayfield(const ArtKit& kit);    // 2004
Picture DrawBombIcons(const ArtKit& kit);    // 2006

// The title emblem, frame 0 to 5, 22 x 18, drawn at the canvas origin.
void DrawEmblemFrame(Canvas& canvas, const ArtKit& kit, int frame);

}  // namespace artgen
