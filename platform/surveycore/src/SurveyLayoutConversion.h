// SurveyLayoutConversion: files of the earlier layout, where every survey object was a row of
// SDB_Objects and each of its values a row of SDB_Values, and the layers views over them. They
// are converted into the tables SurveyTables lays out, ids, values and relations kept.
#pragma once

namespace gdb {
class Database;
}

namespace surveycore {

bool EarlierLayout(gdb::Database& db);
// Converts every survey dataset of the file and drops the earlier tables and views. Runs inside
// the caller's transaction, which takes it all back should any part fail.
void ConvertEarlierLayout(gdb::Database& db);

}  // namespace surveycore
