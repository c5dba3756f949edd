; Code template of the TM380 sample chip (8 I/O pins, two voice channels):
; the core of every Lu program, inserted by the Lu compiler after the
; equates of the script. The key scan, the wave-mark and background checks
; and the routines that the generated code calls live here; the voice
; table, the trigger dispatch, the [ASM] macros, the paths, the background
; section and the wave-mark handlers follow it. Invented for trying the
; tools; real templates come with the chip.
        INCLUDESTD TM380LU.MAC

@@POWER_ON:
        PAGE1
        MOV     TrigState1 #0000B
        MOV     TrigState2 #0000B
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        MOV     LUIO_MARK #0000B
        MOV     V_STATE #0000B
        PAGE2
        MOV     ENTER_B #0000B
        MOV     RND0 #0101B
        PAGE0
        MOV     KEYOLD #0000B
        MOV     KEYOLD2 #0000B
        MOV     A MRX
        MOV     P3S A
        JMP     @@_INIT

; The main loop: background events first, then the wave marks and the keys
; of P2 (triggers 1 to 4) and P3 (triggers 5 to 8); trigger n rises with
; its pin.
@@SCANKEY1:
        JMP     @@CHKBGROUND
@@CHKBGROUND_BACK:
        PAGE1
        MOV     A LUIO_MARK
        CAJE    #0001B @@E1
        CAJE    #0010B @@E2
        CAJE    #0011B @@E3
        CAJE    #0100B @@E4
        CAJE    #0101B @@E5
        CAJE    #0110B @@E6
        CAJE    #0111B @@E7
        CAJE    #1000B @@E8
        CAJE    #1001B @@E9
        CAJE    #1010B @@E10
        CAJE    #1011B @@E11
        CAJE    #1100B @@E12
        CAJE    #1101B @@E13
        CAJE    #1110B @@E14
        CAJE    #1111B @@E15
        PAGE0
        MOV     A P2
        XOR     A KEYOLD
        CAJE    #0000B @@SCAN_P3
        MOV     A P2
        MOV     KEYOLD A
        MOV     A KEYOLD
        AND     A #0001B
        CAJE    #0001B @@TR1R
        MOV     A KEYOLD
        AND     A #0010B
        CAJE    #0010B @@TR2R
        MOV     A KEYOLD
        AND     A #0100B
        CAJE    #0100B @@TR3R
        MOV     A KEYOLD
        AND     A #1000B
        CAJE    #1000B @@TR4R
@@SCAN_P3:
        MOV     A P3
        XOR     A KEYOLD2
        CAJE    #0000B @@SCANKEY1
        MOV     A P3
        MOV     KEYOLD2 A
        MOV     A KEYOLD2
        AND     A #0001B
        CAJE    #0001B @@TR5R
        MOV     A KEYOLD2
        AND     A #0010B
        CAJE    #0010B @@TR6R
        MOV     A KEYOLD2
        AND     A #0100B
        CAJE    #0100B @@TR7R
        MOV     A KEYOLD2
        AND     A #1000B
        CAJE    #1000B @@TR8R
        JMP     @@SCANKEY1

; Voice channel: wait until it is free, start a voice, let it play.
@@CHK_VOC1:
@@CHK_MDY1:
        PAGE1
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC1
        RET1
@@CHK_VOC2:
@@CHK_MDY2:
        PAGE1
        MOV     A V_STATE
        AND     A #0010B
        CAJE    #0010B @@CHK_VOC2
        RET2
@@SPEECH_START:
        PAGE1
        MOV     V_STATE #0001B
        RET
@@TAILXO:
        PAGE1
        MOV     V_STATE #0000B
        RET
@@MELODY_START:
        PAGE1
        MOV     V_STATE #0010B
        JMP     @@SCANKEY1

; The melody pauses and goes on; TEMP5 names the call level of the caller
; (#0001B level 1, #0010B level 2).
@@_PAUSEMLD:
        PAGE1
        MOV     A V_STATE
        AND     A #0001B
        MOV     V_STATE A
        JMP     @@MELODY_RETURN
@@_CONTIMLD:
        PAGE1
        MOV     A V_STATE
        OR      A #0010B
        MOV     V_STATE A
@@MELODY_RETURN:
        MOV     A TEMP5
        CAJE    #0010B @@MELODY_RET2
        RET1
@@MELODY_RET2:
        RET2

; The stop commands: the voice, the background path, the background events.
@@STOP:
        PAGE1
        MOV     V_STATE #0000B
        RET1
@@STOP_PB:
        PAGE2
        MOV     ENTER_B #0000B
        RET2
@@STOP_O1:
        PAGE1
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        RET3
@@STOP_O2:
        PAGE1
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        RET3

; A delay of background code: the counters S_DELAY1-S_DELAY3 count up to
; 15 while the keys are scanned.
@@TOGGLE_2_BACK:
        PAGE1
        MOV     A S_DELAY1
        INCA
        MOV     S_DELAY1 A
        CAJE    #0000B @@TOGGLE_2_TENTHS
        RET3
@@TOGGLE_2_TENTHS:
        MOV     A S_DELAY2
        INCA
        MOV     S_DELAY2 A
        RET3
