/*
 * Ties constant names to the exact strings that name audio clips; nothing is computed here. Many
 * values repeat their constant's name, but some differ in letter case or spelling, so a lookup
 * must be given the value and not the identifier.
 */
#pragma once

#include <string_view>

namespace host {

/// The names of the game's clips, for the scripts.
struct AudioKey {
    // The views point at string literals, which last for the whole program, so they can be kept
    // without copying the text. AudioManager's play methods take a std::string, so C++ callers
    // convert explicitly, as in std::string(AudioKey::general_button).
    static constexpr std::string_view general_button = "general_button";
    static constexpr std::string_view general_closepanel = "general_closepanel";
    static constexpr std::string_view general_openpanel = "general_openpanel";
    // The value is all lower case although the constant is not, as with the next two. The players'
    // side does not adjust case: MusicPlayer would look this one up as
    // "Audios/Music/sound_loginbgm".
    static constexpr std::string_view sound_loginBGM = "sound_loginbgm";
    static constexpr std::string_view sound_loginSlider = "sound_loginslider";
    static constexpr std::string_view sound_awardPanel = "sound_awardpanel";
    static constexpr std::string_view sound_freeround = "sound_freeround";
    static constexpr std::string_view sound_guide = "sound_guide";
    static constexpr std::string_view sound_openStore = "sound_openStore";  // not lower-cased
    static constexpr std::string_view sound_costStar = "sound_costStars";   // with an s
    static constexpr std::string_view sound_signdone = "sound_signdone";
    static constexpr std::string_view sound_taskproadd = "sound_taskproadd";
    static constexpr std::string_view sound_itemadd = "sound_itemadd";
    static constexpr std::string_view sound_betadd = "sound_betadd";
    static constexpr std::string_view sound_betredu = "sound_betredu";
    // The one name here with the bgm_ prefix. Played as music, it is looked for as
    // "Audios/Music/bgm_level" and, failing that, as the hot-update file "bgm_level.mp3".
    static constexpr std::string_view bgm_level = "bgm_level";
    static constexpr std::string_view sound_getcard1 = "sound_getcard1";
    static constexpr std::string_view sound_getcard2 = "sound_getcard2";
    static constexpr std::string_view sound_streakcoin1 = "sound_streakcoin1";
    static constexpr std::string_view sound_streakcoin2 = "sound_streakcoin2";
    static constexpr std::string_view sound_streakwin = "sound_streakwin";
    static constexpr std::string_view sound_entry_removecards1 = "sound_entry_removecards1";
    static constexpr std::string_view sound_entry_removecards2 = "sound_entry_removecards2";
    static constexpr std::string_view sound_entry_wilddrop = "sound_entry_wilddrop";
    // The first of this pair has no number, so a name built by appending an index works for 2 but
    // not for 1.
    static constexpr std::string_view sound_entry_blowcard = "sound_entry_blowcard";
    static constexpr std::string_view sound_entry_blowcard2 = "sound_entry_blowcard2";
    static constexpr std::string_view sound_add5card1 = "sound_add5card1";
    static constexpr std::string_view sound_add5card2 = "sound_add5card2";
    static constexpr std::string_view sound_addwildcard = "sound_addwildcard";
    static constexpr std::string_view sound_traceback = "sound_traceback";
    static constexpr std::string_view sound_openplayfield = "sound_openplayfield";
    static constexpr std::string_view sound_openhand = "sound_openhand";
    static constexpr std::string_view sound_clearcard = "sound_clearcard";
    static constexpr std::string_view sound_clearpanel = "sound_clearpanel";
    static constexpr std::string_view sound_cleargrow = "sound_cleargrow";
    static constexpr std::string_view sound_clearfly = "sound_clearfly";
    static constexpr std::string_view sound_clearcollect = "sound_clearcollect";
    static constexpr std::string_view sound_misscard = "sound_misscard";
    static constexpr std::string_view sound_handcard = "sound_handcard";
    static constexpr std::string_view sound_playfield = "sound_playfield";
    // The numbers run from 1 to 8 without a gap. A name built from an index has to stay in that
    // range, since 0 and 9 match no constant here.
    static constexpr std::string_view sound_playcard1 = "sound_playcard1";
    static constexpr std::string_view sound_playcard2 = "sound_playcard2";
    static constexpr std::string_view sound_playcard3 = "sound_playcard3";
    static constexpr std::string_view sound_playcard4 = "sound_playcard4";
    static constexpr std::string_view sound_playcard5 = "sound_playcard5";
    static constexpr std::string_view sound_playcard6 = "sound_playcard6";
    static constexpr std::string_view sound_playcard7 = "sound_playcard7";
    static constexpr std::string_view sound_playcard8 = "sound_playcard8";
    // From here to the end the constants have a capital after the prefix while their values are
    // all lower case, so text copied from the identifier would not equal the value.
    static constexpr std::string_view sound_Fcardcollected = "sound_fcardcollected";
    static constexpr std::string_view sound_Fcardflying = "sound_fcardflying";
    static constexpr std::string_view sound_Feverprogress = "sound_feverprogress";
    static constexpr std::string_view sound_Newaim = "sound_newaim";
    static constexpr std::string_view sound_Rewardflying = "sound_rewardflying";
    static constexpr std::string_view sound_Rewardshow = "sound_rewardshow";
};

}  // namespace host
