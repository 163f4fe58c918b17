// The lists' status icons, drawn here: states 0 to 22 in the order of the
// status numbers, then the note variants of states 0 to 21 (23 to 44).
#pragma once

class CImageList;

constexpr int kStatusImageCount = 45;
void AddStatusImages(CImageList& images);
