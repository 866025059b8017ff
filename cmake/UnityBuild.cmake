# The test tree (make.sh test) compiles each library and test program as a
# unity build: its units are compiled sixteen at a time in one translation
# unit, which halves the compile time that a small CI machine spends on the
# headers every unit includes. Units that share a translation unit share its
# file scope, so two units of one target cannot both define a helper of the
# same name in their anonymous namespace (or as static), and a using-directive
# or a macro of one unit reaches the units after it.
# - A test file puts everything after its #includes in a namespace named for
#   the file (namespace registro_mese_test { ... }); a "X.moc" include stays
#   after the namespace closes.
# - A program unit gives its file-scope helpers names of their own, or shares a
#   helper that two units both need through a header.
# A unit that cannot do either yet is listed here and compiled on its own.
function(paveno_unity_skip target)
  if(NOT TARGET ${target})
    return()
  endif()
  set(files ${ARGN})
  list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The test programs' main() stays an object of its own in the support library,
# so that a program with a main() of its own does not pull it in.
paveno_unity_skip(testsupport tests/support/test_main.cpp)

paveno_unity_skip(zuncalc
  src/calc/anno/zunUCalcoliAnno2004.cpp
  src/calc/anno/zunUCalcoliAnnoTrattInt.cpp
  src/calc/zunMCalcola.cpp
  src/calc/zunMCalcolaImposte.cpp
  src/calc/zunMCollCalcola.cpp
  src/calc/zunMFondCalcola.cpp
  src/calc/zunMIVC.cpp
  src/calc/zunUCalcoliFond.cpp
  src/calc/zunUVapeBase.cpp)
paveno_unity_skip(zunreports
  src/reports/zunFWizDm10.cpp
  src/reports/zunFWizElenchiBanche.cpp
  src/reports/zunMCURpt.cpp
  src/reports/zunMCedoliniEcp.cpp
  src/reports/zunMCedoliniModM.cpp
  src/reports/zunMCedoliniRac.cpp
  src/reports/zunMCedoliniRighe.cpp
  src/reports/zunMCedoliniScf.cpp
  src/reports/zunMCedoliniSta.cpp
  src/reports/zunMRptAnagrafica.cpp
  src/reports/zunMRptCert.cpp
  src/reports/zunMRptCertEPre.cpp
  src/reports/zunMRptInd.cpp
  src/reports/zunMRptRiepiloghi.cpp
  src/reports/zunRRegsOneri.cpp)
# Its stand-in for the registration history window must keep the plain class
# name that the adjustment frame looks for by its meta-object, so it stays in
# the file's anonymous namespace and the file compiles on its own.
paveno_unity_skip(test_entry
  tests/entry/VarFondTest.cpp)
