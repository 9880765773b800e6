#pragma once
// The checks of the validator. Each appends the problems it finds in the loaded content.
#include "tools/validate/Content.h"
#include "tools/validate/Validate.h"

#include <vector>

namespace tools {

// Scenes and templates build without errors: known component types and fields, usable
// values, references that name something in their file, templates and resources present.
void CheckBuilds(const Content& content, std::vector<Problem>& problems);
// Content assets have a known type and fields it can read.
void CheckAssets(const Content& content, std::vector<Problem>& problems);
// Every map of the list of maps is playable: its name carries its index, it has a start
// point and a kid generator, and more free hiding spots than kid placeholders.
void CheckMaps(const Content& content, std::vector<Problem>& problems);
void CheckKidsFitSpots(const Content& content, std::vector<Problem>& problems);
// The kid catalogue is whole: Kids/Kid0 is there and the numbers that follow have no gap.
void CheckKidModels(const Content& content, std::vector<Problem>& problems);
// Every sound effect the game plays by name is a clip of Sounds/Effects.
void CheckSoundEffects(const Content& content, std::vector<Problem>& problems);
// Every key of a translated text (an I18nElement on a Text) exists in every language.
void CheckTranslationKeys(const Content& content, std::vector<Problem>& problems);
// Every text names a font that is there (the content's Fonts folder or the build's cut).
void CheckFonts(const Content& content, std::vector<Problem>& problems);
// Every reference a component marks required is filled in each shipped scene.
void CheckRequiredReferences(const Content& content, std::vector<Problem>& problems);

}  // namespace tools
