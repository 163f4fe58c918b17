// The document's pictures: each entered once per name, analysed and its
// body made outside the document lock.
#include <memory>
#include <optional>
#include <string>

#include "folivo/document.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/strings.h"
#include "images/image.h"
#include "images/pictures_ahead.h"
#include "images/pictures_in_making.h"
#include "library/globals.h"

// The picture is analysed before it is entered, outside the document lock,
// so that the other workers go on meanwhile, or taken as the threads beside
// the layout analysed it; a raster picture's body is made from the same
// decoding once it is entered (on those threads where they run), so that it
// is decoded once, while the budget of bodies held has room for its bound.
// When another worker entered the same name in the meantime, its
// object is taken and this one dropped. Indices and object numbers are
// given when an object is entered.
const CPDFObjImage* CPDFMain::pCAddImage(const std::string& name, const std::string& placeholder, CPDFRender*,
                                         const std::string* data) {
  const std::string key = sToLower(placeholder.empty() ? name : placeholder);
  // A picture read from its file is made by one worker at a time; the
  // others wait for it (and, when it failed, make it themselves).
  struct SMaking {
    CFolivoPicturesInMaking* pMaking = nullptr;
    const std::string& rsKey;
    ~SMaking() {
      if (pMaking) pMaking->Done(rsKey);
    }
  } making{nullptr, key};
  while (!data) {
    {
      CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
      auto found = mImages.find(key);
      if (found != mImages.end()) return found->second;
    }
    if (mpPicturesInMaking->oBegin(key)) {
      making.pMaking = mpPicturesInMaking.get();
      break;
    }
  }
  std::optional<SFolivoPictureMade> made;
  if (!data && placeholder.empty() && mpPicturesAhead) made = mpPicturesAhead->Take(name);
  if (!made) made = SFolivoAnalysePicture(*this, sGetFullImageName(name, placeholder), data);
  try {
    if (made->pFailure) std::rethrow_exception(made->pFailure);
  } catch (const CVXExceptionA& e) {
    LogIntern(e.sGetMsg(static_cast<DWORD>(eLangGerman)));
  }
  if (!made->oAnalysed) return nullptr;
  CPDFObjImage* image = made->pImage.get();
  {
    CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
    if (!data) {
      auto found = mImages.find(key);
      if (found != mImages.end()) {
        FolivoDropReserve(*this, *image, made->uReserved);
        return found->second;
      }
    }
    image->SetIndex(mvImages.size());
    image->SetObjNum(uGetNextObjNum());
    mvImages.push_back(image);
    made->pImage.release();
    mImages[key] = image;
  }
  // Entered, the picture is the document's: its body may be made on a
  // thread beside the layout, which reads only its analysis.
  if (made->uReserved != 0 && !(mpPicturesAhead && mpPicturesAhead->oMakeBody(*image, made->uReserved)))
    FolivoMakeBody(*this, *image, made->uReserved);
  return image;
}
