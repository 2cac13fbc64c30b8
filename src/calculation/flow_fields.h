#pragma once

// The per-direction fields of a connection and the free space of an area,
// so that the flow code names a direction once instead of repeating every
// rule for "heen" and "terug".

#include "model/records.h"

#include <cmath>

namespace ravelin {

inline int& pass_of(TVerbinding& v, bool heen) { return heen ? v.passheen : v.passterug; }
inline int pass_of(const TVerbinding& v, bool heen) { return heen ? v.passheen : v.passterug; }
inline int& maxpass_of(TVerbinding& v, bool heen) { return heen ? v.maxpassheen : v.maxpassterug; }
inline int maxpass_of(const TVerbinding& v, bool heen) { return heen ? v.maxpassheen : v.maxpassterug; }
inline int& dt_maxpass_of(TVerbinding& v, bool heen) { return heen ? v.dt_maxpassheen : v.dt_maxpassterug; }
inline int dt_maxpass_of(const TVerbinding& v, bool heen) { return heen ? v.dt_maxpassheen : v.dt_maxpassterug; }
inline int s_maxpass_of(const TVerbinding& v, bool heen) { return heen ? v.s_maxpassheen : v.s_maxpassterug; }
inline int s_dt_maxpass_of(const TVerbinding& v, bool heen) { return heen ? v.s_dt_maxpassheen : v.s_dt_maxpassterug; }
inline int maxpers_of(const TVerbinding& v, bool heen) { return heen ? v.maxpersheen : v.maxpersterug; }
inline int tvidd_of(const TVerbinding& v, bool heen) { return heen ? v.tviddheen : v.tviddterug; }
inline double dc_of(const TVerbinding& v, bool heen) { return heen ? v.dc_heen : v.dc_terug; }

// The direction is closed for the run or exhausted for the step.
inline bool closed_or_exhausted(const TVerbinding& v, bool heen)
{
    return heen ? (v.heenleeg || v.dtheenleeg) : (v.terugleeg || v.dtterugleeg);
}

// The area on the side to which persons move: `naar_index` for "heen",
// `van_index` for "terug".
inline int receiving_area(const TVerbinding& v, bool heen) { return heen ? v.naar_index : v.van_index; }

// Persons an area can still take: trunc(opvangcapaciteit) - persons present.
// May be negative.
inline int free_space(const Tgebied& g)
{
    return static_cast<int>(std::trunc(g.opvangcapaciteit)) - g.personen_act - g.quarantaine;
}

// Persons present in an area: `personen_act` + `quarantaine`.
inline int persons_present(const Tgebied& g) { return g.personen_act + g.quarantaine; }

} // namespace ravelin
