// A find through name objects answers as the map's own find, whatever the
// objects come to hold and whatever is erased and forgotten meanwhile.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "tabulo/named_find.h"

TEST(NamedFind, AnswersAsTheMapsFindOverAnySequence) {
  using Map = std::map<std::wstring, int>;
  const std::vector<std::wstring> names = {L"Act", L"Act2File", L"Acts", L"Cont", L"", L"act"};
  std::mt19937 random(20261220);
  for (int round = 0; round < 50; ++round) {
    Map map;
    CNamedFind<Map> find;
    // A few name objects that are asked again and again, as tables ask.
    std::vector<std::wstring> objects(4);
    for (int step = 0; step < 400; ++step) {
      std::wstring& object = objects[random() % objects.size()];
      const std::wstring& name = names[random() % names.size()];
      switch (random() % 6) {
        case 0: map.emplace(name, step); break;
        case 1:
          find.Forget();
          map.erase(name);
          break;
        case 2: object = name; break;
        default: break;
      }
      const Map::iterator expected = map.find(object);
      const Map::iterator found = find.Find(map, object);
      ASSERT_EQ(found == map.end(), expected == map.end()) << "round " << round << ", step " << step;
      if (found != map.end()) {
        ASSERT_EQ(&*found, &*expected) << "round " << round << ", step " << step;
      }
    }
  }
}
