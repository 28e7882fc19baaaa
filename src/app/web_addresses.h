#pragma once

#include "app/version.h"

// Where people reach the makers of Quillmore.
inline constexpr char kHomepage[] = "https://quillmore.org/quillmore/";
inline constexpr char kUpdateCheckPage[] =
    "https://quillmore.org/quillmore/checkforupdates/?ver=" QUILLMORE_RELEASE
    "&build=" QUILLMORE_BUILD;
inline constexpr char kDownloadPage[] = "https://quillmore.org/download";
inline constexpr char kSupportAddress[] = "mailto:support@quillmore.org";
// Left as it is typed: mail programs take the blanks of a mailto address.
inline constexpr char kRecommendationAddress[] =
    "mailto:?subject=Quillmore - very COOL application!!!&body=Download from "
    "https://quillmore.org/quillmore/";
