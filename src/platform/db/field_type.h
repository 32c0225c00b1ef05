#pragma once

// The kinds of field a table can hold. Storage in SQLite: integers and booleans as INTEGER,
// floats as REAL, texts and memos as TEXT, dates as ISO text YYYY-MM-DD, times as HH:MM:SS,
// date-times as "YYYY-MM-DD HH:MM:SS", pictures and blobs as BLOB. A BCD field is a fixed-point
// decimal whose size is its number of decimals (0 to 15): its values are rounded to them, half
// to even, on the decimal digits as written, and hold at most 15 digits in all, so that the
// number stored (REAL, as every SQL statement over the column expects a number) reads back as
// exactly the decimal that was written.
enum class TFieldType
{
    ftUnknown,
    ftAutoInc,
    ftInteger,
    ftSmallint,
    ftWord,
    ftString,
    ftDate,
    ftTime,
    ftDateTime,
    ftFloat,
    ftCurrency,
    ftBoolean,
    ftBlob,
    ftGraphic,
    ftMemo,
    ftBCD,
};
