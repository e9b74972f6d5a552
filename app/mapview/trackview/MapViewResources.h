#pragma once

// Puts the map view's texts (MapViewStringIds.h) and its point menu into the program's string
// table; call once at start-up, before a translation is loaded over the table.
void RegisterMapViewResources();
