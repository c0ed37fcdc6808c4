#pragma once

#include <QIcon>
#include <QString>

#include <vector>

// The program's icons, drawn as vector shapes so they stay crisp at any scale.
// Numbers are the program's icon resources.
enum IconId : int {
    kIconApp = 128,
    kIconGreen = 130,
    kIconRed = 133,
    kIconGrey = 134,
    kIconSelf = 135,
    kIconGreenStripes = 148,
    kIconRedStripes = 149
};

QIcon ProgramIcon(IconId id);

// Image lists of the two lists, in index order.
std::vector<QIcon> UserListIcons();
std::vector<QIcon> FavorisIcons();

// What each image of those lists tells about its row, in words for the
// tooltip and for screen readers; empty where the image tells nothing.
std::vector<QString> UserListIconMeanings();
std::vector<QString> FavorisIconMeanings();
