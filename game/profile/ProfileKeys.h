#pragma once

// The one table of the player's profile. Each row is one stored key; the order of the rows is
// the order in which a fresh profile is filled in. Profile.h turns every row into a typed
// getter and setter named after its first column, and into a row of Profile::Keys();
// ProfileLimits turns the last columns into what each key may hold, checked at start.
//
//   PROFILE_INT(Accessor, "key", value on creation, value read while absent,
//               lowest, highest, what a value of the wrong kind becomes)
//   PROFILE_TEXT(Accessor, "key", default: Literal "text" or Now (the moment of asking),
//                Text or TimeStamp (one DateTimeText reads back), most bytes)
//
// An int key whose creation value is kNotFilled is never written by creation: whoever first
// decides it writes it. A text of the wrong kind becomes its default. The range constants
// (kFlag, kMaxLevel, ...) are ProfileLimits'.
#define REDLINE_PROFILE_KEYS(PROFILE_INT, PROFILE_TEXT)                                                \
    PROFILE_INT(SoundLevel, "soundLevel", 1, 0, 0, kFlag, 1)                                           \
    PROFILE_INT(Joystick, "joystick", 1, 0, 0, kFlag, 1)                                               \
    PROFILE_INT(Vibration, "vibration", 1, 1, 0, kFlag, 1)                                             \
    PROFILE_INT(DriveMode, "driveMode", 0, 0, 0, 3, 0)                                                 \
    PROFILE_INT(Level, "level", 1, 1, 1, kMaxLevel, 1)                                                 \
    /* Creation writes 0 but an absent key reads 1: only a profile that lost the key sees 1. */        \
    PROFILE_INT(LastIntersititalShowLevel, "lastIntersititalShowLevel", 0, 1, 0, kMaxLevel, 0)         \
    PROFILE_INT(NewCarReady, "newCarReady", 0, 1, 0, kFlag, 0)                                         \
    PROFILE_INT(RandomLevel, "randomLevel", 0, 0, 0, kMaxLevel, 0)                                     \
    PROFILE_INT(TotalCoin, "totalCoin", 0, 0, 0, kMaxCoins, 0)                                         \
    PROFILE_INT(Tutorial, "isTutorialComplete", 0, 0, 0, kFlag, 0)                                     \
    /* The upgrade panel's maximum of each kind. */                                                    \
    PROFILE_INT(EngineUpgrade, "engineUpgrade", 0, 0, 0, 20, 0)                                        \
    PROFILE_INT(TransmissionUpgrade, "transmissionUpgrade", 0, 0, 0, 3, 0)                             \
    PROFILE_INT(CoolerUpgrade, "coolerUpgrade", 0, 0, 0, 15, 0)                                        \
    PROFILE_INT(OfflineEarningUpgrade, "offlineEarningUpgrade", 0, 0, 0, 31, 0)                        \
    /* Local date and time in DateTimeText's form; an unreadable stamp restarts the offline */         \
    /* clock rather than paying from a guess. */                                                       \
    PROFILE_TEXT(LastLogin, "lastLogin", Now, "", TimeStamp, kMaxStampBytes)                           \
    PROFILE_TEXT(Username, "username", Literal, "You", Text, kMaxNameBytes)                            \
    PROFILE_INT(LevelStatus, "levelStatus", 0, 0, 0, kFlag, 0)                                         \
    PROFILE_INT(SelectedCategoryPage, "selectedCategoryPage", 0, 0, 0, kLastCar, 0)                    \
    PROFILE_INT(SelectedCarIndex, "selectedCarIndex", 0, 0, 0, kLastCar, 0)                            \
    PROFILE_INT(MyCarIndex, "myCarIndex", 0, 0, 0, kLastCar, 0)                                        \
    PROFILE_INT(TryAgainBoost, "tryAgainBoost", 0, 0, 0, kFlag, 0)                                     \
    /* The car set-up and the launch screen write it: offline earnings (0) or the cooler (1). */       \
    PROFILE_INT(OfflineOrCooler, "offlineOrCooler", kNotFilled, 0, 0, kFlag, 0)                        \
    /* The level the last race started on, and how many races before it started there in a row: */     \
    /* a win moves the level on, so these are the losses in a row on the level (the easing). */        \
    PROFILE_INT(LastRacedLevel, "lastRacedLevel", kNotFilled, 0, 0, kMaxLevel, 0)                      \
    PROFILE_INT(LossesOnLevel, "lossesOnLevel", kNotFilled, 0, 0, kMaxLevel, 0)                        \
    /* Best race time of each level raced lately, as BestTimes writes it ("3:1065,4:1102"). */         \
    PROFILE_TEXT(BestTimes, "bestTimes", Literal, "", Text, kMaxBestTimesBytes)                        \
    /* The settings' toggle: a see-through car drives the best race of the level beside the player. */ \
    PROFILE_INT(GhostCar, "ghostCar", 1, 1, 0, kFlag, 1)
