; Code template of the TM37 sample chip (6 I/O pins): the core of every Lu
; program, inserted by the Lu compiler after the equates of the script. The
; key scan, the background check and the routines that the generated code
; calls live here; the voice table, the trigger dispatch, the [ASM] macros,
; the paths and the background section follow it. Invented for trying the
; tools; real templates come with the chip.
        INCLUDESTD TM37LU.MAC

@@POWER_ON:
        PAGE0
        MOV     TrigState1 #0000B
        MOV     BGROUND1 #0000B
        MOV     KEYOLD #0000B
        MOV     TMRFLAG #0000B
        PAGE1
        MOV     LUIO_MARK #0000B
        PAGE2
        MOV     V_STATE #0000B
        MOV     ENTER_B #0000B
        MOV     RND0 #0101B
        MOV     RND1 #1010B
        PAGE0
        MOV     A MRX
        MOV     P3S A
        JMP     @@_INIT

; The main loop: background events first, then the keys of P2 (triggers 1
; to 4) and of the two low pins of P3 (triggers 5 and 6); trigger n rises
; with its pin.
@@SCANKEY1:
        JMP     @@CHKBGROUND
@@CHKBGROUND_BACK:
        PAGE0
        MOV     A P2
        MOV     KEYNEW A
        XOR     A KEYOLD
        CAJE    #0000B @@SCAN_P3
        MOV     A KEYNEW
        MOV     KEYOLD A
        AND     A #0001B
        CAJE    #0001B @@TR1R
        MOV     A KEYNEW
        AND     A #0010B
        CAJE    #0010B @@TR2R
        MOV     A KEYNEW
        AND     A #0100B
        CAJE    #0100B @@TR3R
        MOV     A KEYNEW
        AND     A #1000B
        CAJE    #1000B @@TR4R
@@SCAN_P3:
        MOV     A P3
        AND     A #0011B
        MOV     P3STATE A
        AND     A #0001B
        CAJE    #0001B @@TR5R
        MOV     A P3STATE
        AND     A #0010B
        CAJE    #0010B @@TR6R
        JMP     @@SCANKEY1

; Voice channel: wait until it is free, start a voice, let it play.
@@CHK_VOC1:
@@CHK_MDY1:
        PAGE2
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC1
        RET1
@@CHK_VOC2:
@@CHK_MDY2:
        PAGE2
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC2
        RET2
@@SPEECH_START:
        PAGE2
        MOV     V_STATE #0001B
        RET
@@TAILXO:
        PAGE2
        MOV     V_STATE #0000B
        RET
@@MELODY_START:
        PAGE2
        MOV     V_STATE #0011B
        JMP     @@SCANKEY1

; The stop commands: the voice, a background path, the background events.
@@STOP:
        PAGE2
        MOV     V_STATE #0000B
        RET1
@@STOP_PB:
        PAGE2
        MOV     ENTER_B #0000B
        RET2
@@STOP_O1:
        PAGE0
        MOV     BGROUND1 #0000B
        RET3
@@STOP_O2:
        PAGE0
        MOV     BGROUND1 #0000B
        RET2

; A delay of background code: the counters S_DELAY1-S_DELAY3 count up to
; 15 while the keys are scanned.
@@TOGGLE_2_BACK:
        PAGE0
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
