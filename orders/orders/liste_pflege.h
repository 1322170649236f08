#pragma once
// Where the selection list of an order field is maintained: the sites
// administration (field 8), the address book (field 11) or the database editor.

namespace kortavel {

class TForm1;

// After the sites administration: an open selection panel of field 8 gets the
// list as it now stands; what the user had typed stays.
void StandortAuswahlAuffrischen(TForm1& f);

}  // namespace kortavel
