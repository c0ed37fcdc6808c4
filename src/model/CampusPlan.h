#pragma once

class CCegep;
class IComboBox;

// Fills the nine rooms with the site's workstations, then the room filter:
// the nine room names, then "Tous", selected.
void BuildCampusPlan(CCegep& cegep, IComboBox& comboLocal);
