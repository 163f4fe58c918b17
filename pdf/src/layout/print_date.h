// The print date of a page frame as the language of the publication writes
// dates.
#pragma once

#include <string>

namespace folivo_print_date {
// The local date and time of the OLE date in the form of the language tag
// ("de", "en-US", "en-GB", "fr-FR", "ja-JP", ...; case ignored): the day,
// month and year in the language's order and separators, then the 24-hour
// time "HH:MM". English without a country is the US form, no language the
// German form; a language without a form of its own here gets the ISO form
// "YYYY-MM-DD HH:MM".
std::string sPrintDateText(double date, const std::string& languageTag);
}  // namespace folivo_print_date
