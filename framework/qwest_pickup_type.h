#pragma once
// QwestPickupType: the kinds of quest items the player picks up for a collect task; the quest data
// and the pickup templates name them by these members.
#include "framework/enum_member.h"

namespace vc {

enum class QwestPickupType : int {
    Phone = 0,
    Drug = 1,
    Alcohol = 2,
    Ball = 3,
    Book = 4,
    CameraItem = 5,
    Case = 6,
    Cigars = 7,
    CrossItem = 8,
    DocumentsFolder = 9,
    Dynamics = 10,
    FlashCard = 11,
    Hamster = 12,
    KeyCard = 13,
    Nipple = 14,
    Note_book = 15,
    Paper = 16
};

inline constexpr auto kQwestPickupTypeMembers = MakeEnumNames<QwestPickupType>({
    {"Phone", QwestPickupType::Phone},
    {"Drug", QwestPickupType::Drug},
    {"Alcohol", QwestPickupType::Alcohol},
    {"Ball", QwestPickupType::Ball},
    {"Book", QwestPickupType::Book},
    {"CameraItem", QwestPickupType::CameraItem},
    {"Case", QwestPickupType::Case},
    {"Cigars", QwestPickupType::Cigars},
    {"CrossItem", QwestPickupType::CrossItem},
    {"DocumentsFolder", QwestPickupType::DocumentsFolder},
    {"Dynamics", QwestPickupType::Dynamics},
    {"FlashCard", QwestPickupType::FlashCard},
    {"Hamster", QwestPickupType::Hamster},
    {"KeyCard", QwestPickupType::KeyCard},
    {"Nipple", QwestPickupType::Nipple},
    {"Note_book", QwestPickupType::Note_book},
    {"Paper", QwestPickupType::Paper},
});

}  // namespace vc
