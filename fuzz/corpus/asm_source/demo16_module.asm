CHIP DEMO16A
Program
TEN     EQU 10
Start:  MOV R0, #TEN
        ADD R1, R0
        IN  R5, PA
        OUT PB, R5
        BZ  Start
        CALL Helper
        JMP Start
Helper: RET
Table:  DW 1, 2, TEN, Table
TWICE MACRO
  NOP
  NOP
ENDM
REPEAT 2
  TWICE
ENDM
PUBLIC Start
PUBLIC Helper
