#pragma once
// Compensation families (ICOSID) the engine tells apart.

constexpr int COS_STIPENDIO = 10001; // basic pay
constexpr int COS_IIS = 10002;       // IIS family
constexpr int COS_COLLABORATORI = 11000;
