// Text metrics: the size of one line of text in a font chosen by its face
// name. Stands in for the drawing-rectangle calculation of a device context.
#pragma once

#include <string>

namespace fonts {

// Width and height in pixels of the text (Latin-1) set in one line with the
// face that best matches the name at the given pixel height; the height is
// the face's line height. False when no face can be loaded.
bool oMeasureLine(const std::string& text, const std::string& face, double pixelHeight, double& width,
                  double& height);

}  // namespace fonts
