<!DOCTYPE html>
<html>
<head><title>New York, NY - Day 3 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; New York, NY</div>
<div id="ctl00_Date">Day 3</div>
<div class="icon"><img src="/m/images/icons/3.png" alt=""></div>
<div class="row"><b>High</b>: 79°F</div>
<div class="row"><b>RealFeel</b>: 79°F</div>
<div class="row"><b>Wind</b>: N 5 mph</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/2.png" alt=""></div>
<div class="sun"><span id="ctl00_Sunrise">: 6:38 AM</span>
<span id="ctl00_SunsetN">: 6:52 PM</span></div>
<div class="nav"><a href="details4.aspx">Next day</a></div>
</body>
</html>
