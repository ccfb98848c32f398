/*
 * Hands the desktop shell a web page or a mailto address for each link click.
 */
#include "windows/over.h"

namespace tz {

void Tfrm_over::lbl_webClick() { ui_.shellOpen(kCommunityPage); }

void Tfrm_over::lbl_gruppeClick() { ui_.shellOpen(kCommunityPage); }

void Tfrm_over::lbl_mailClick() { ui_.shellOpen(std::string("mailto:") + kMailAddress); }

}  // namespace tz
