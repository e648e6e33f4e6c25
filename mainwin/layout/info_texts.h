// The information area's fixed texts and the maker's addresses, in one place.
#pragma once

namespace abacor::info {

// The maker's web address and web domain (one constant each).
extern const char* const kWebAddress;
extern const char* const kWebDomain;
// The item opened by the second link, looked up in the program's own folder.
extern const char* const kCommunityItem;

extern const char* const kInstructions;  // T_SM
extern const char* const kShortcuts;     // T_KJJ
extern const char* const kNotice;        // T_BQ

// "大众基础语音版 20090601 " followed by the program's version 4.0.128.
extern const char* const kVersionLine;

}  // namespace abacor::info
